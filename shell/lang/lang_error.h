#pragma once
// The two failures of the language layer: an unknown constant or an unreadable
// language file, and a format text that does not fit its arguments.

#include <stdexcept>

namespace zendrik::lang {

class LangError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zendrik::lang
