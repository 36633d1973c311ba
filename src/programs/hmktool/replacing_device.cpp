/*
 * Carries the bytes of Qt's image writers to file_. The calls go open_target, writes, then commit;
 * the first failure's text stays in error_, which blocks later writes and the commit.
 */
#include "programs/hmktool/replacing_device.h"

#include <cstdint>
#include <span>

#include "lib/io/io_error.h"

bool replacing_device::open_target(const std::string& path) {
    if (!file_.open(path, replacing_file::devices::write_directly)) {
        error_ = "cannot be written: " + file_.refusal();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly);
}

qint64 replacing_device::readData(char*, qint64) {
    return -1;
}

qint64 replacing_device::writeData(const char* data, qint64 size) {
    // After the first failure the file is given up; Qt is told of every later write too.
    if (!error_.empty()) {
        return -1;
    }
    // Qt's code calls this and learns of failure from the return value, so the exception must not
    // pass through it.
    try {
        file_.write_bytes(
            std::span(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)));
    } catch (const io_error& failure) {
        error_ = failure.what();
        return -1;
    }
    return size;
}

bool replacing_device::commit() {
    if (!error_.empty()) {
        return false;
    }
    try {
        file_.commit();
    } catch (const io_error& failure) {
        error_ = failure.what();
        return false;
    }
    QIODevice::close();
    return true;
}
