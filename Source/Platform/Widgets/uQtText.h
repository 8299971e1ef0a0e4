// Between the project's UTF-8 text and Qt's.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace Vantrel {

inline QString ToQString(std::string_view Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline std::string FromQString(const QString& Text) {
    return Text.toStdString();
}

} // namespace Vantrel
