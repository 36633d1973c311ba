#pragma once

#include <QIODevice>
#include <string>

#include "lib/io/replacing_file.h"

// Qt's image writers write through a QIODevice; this one hands every byte to the programs' one
// saver, so a PNG or BMP replaces its file as every other output does: through a link, keeping
// the owner and permissions, in place where only that is possible, never half written. A
// write-only device that cannot seek, as the PNG and BMP writers need no more.
class replacing_device : public QIODevice {
  public:
    // False when the target cannot be written (see replacing_file::open).
    bool open_target(const std::string& path);
    // Puts the written picture in place of the target. False, with the reason in error_text(),
    // when a write failed or the file cannot be replaced; the old file then stays as it was.
    bool commit();

    bool isSequential() const override { return true; }
    const std::string& error_text() const { return error_; }

  protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    replacing_file file_;
    std::string error_;
};
