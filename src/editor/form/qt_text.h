#pragma once

#include <QFile>
#include <QString>
#include <string>

// The core keeps 8-bit texts; the window converts them at its boundary with the local
// 8-bit encoding.
inline QString to_qt(const std::string& text) {
    return QString::fromLocal8Bit(text);
}
inline std::string from_qt(const QString& text) {
    return text.toLocal8Bit().toStdString();
}
inline QString path_to_qt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string path_from_qt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
