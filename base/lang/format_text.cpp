/*
 * Fills a pattern's placeholders from a list of text and integer arguments. One pass copies the
 * literal stretches and hands each percent sign to specifier(), which reads an optional index, a
 * minus sign, width, precision and a type letter, in that order. A shared cursor picks the
 * arguments, and a "*" takes its number from the same list. A malformed pattern, a missing
 * argument or one of the wrong kind throws FormatError; surplus arguments are ignored.
 */
#include "base/lang/format_text.h"

#include "base/lang/lang_error.h"
#include "base/text/utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace zendrik::lang {
namespace {

// No text of this program needs more; a larger width in a language file is a fault,
// not a request for a gigabyte of blanks.
constexpr std::int64_t kMaxWidth = 4096;

class Formatter {
public:
    Formatter(std::string_view format, std::span<const FormatArg> args) : format_(format), args_(args) {}

    std::string run()
    {
        while (pos_ < format_.size()) {
            const auto percent = format_.find('%', pos_);
            // Without another percent sign the length is huge, and substr cuts it to the rest of
            // the pattern.
            out_.append(format_.substr(pos_, percent - pos_));
            if (percent == std::string_view::npos)
                break;
            pos_ = percent + 1;
            if (peek() == '%') {
                out_ += '%';
                ++pos_;
            } else {
                specifier();
            }
        }
        return std::move(out_);
    }

private:
    [[noreturn]] void fail() const
    {
        throw FormatError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
    }

    // The null character at the end is neither a digit nor a type letter, so a pattern that ends
    // in a lone percent sign fails in specifier() rather than reading past the end.
    char peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

    const FormatArg& nextArg()
    {
        if (next_ >= args_.size())
            fail();
        return args_[next_++];
    }

    std::int64_t nextInteger()
    {
        const auto* value = nextArg().integer();
        if (!value)
            fail();
        return *value;
    }

    // A decimal number or "*"; nothing when neither stands here.
    std::optional<std::int64_t> number()
    {
        if (peek() == '*') {
            ++pos_;
            return nextInteger();
        }
        const auto start = pos_;
        while (std::isdigit(static_cast<unsigned char>(peek())))
            ++pos_;
        if (start == pos_)
            return std::nullopt;
        std::int64_t value = 0;
        const auto digits = format_.substr(start, pos_ - start);
        // Digits too many for 64 bits are an error here, before any range check.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
            fail();
        return value;
    }

    std::int64_t bounded(std::optional<std::int64_t> value)
    {
        if (value && (*value < 0 || *value > kMaxWidth))
            fail();
        // -1 stands for "not given"; a given value lies between 0 and kMaxWidth, also when it came
        // from a "*".
        return value.value_or(-1);
    }

    // "*" or digits, then ":" - an argument index rather than a width.
    bool indexFollows() const
    {
        auto end = pos_;
        if (end < format_.size() && format_[end] == '*')
            ++end;
        else
            while (end < format_.size() && std::isdigit(static_cast<unsigned char>(format_[end])))
                ++end;
        return end > pos_ && end < format_.size() && format_[end] == ':';
    }

    void specifier()
    {
        // The index counts from 0 and moves the cursor, so "%1:s" takes the second argument and
        // the next plain placeholder the third. indexFollows() has already found a "*" or a digit,
        // so number() has a value to return.
        if (indexFollows()) {
            const auto index = *number();
            ++pos_;
            if (index < 0 || static_cast<std::uint64_t>(index) >= args_.size())
                fail();
            next_ = static_cast<std::size_t>(index);
        }
        const bool left = peek() == '-';
        if (left)
            ++pos_;
        // A "*" is consumed before the value itself: "%*d" with 5 and 42 pads 42 to width 5.
        const auto width = bounded(number());
        std::int64_t precision = -1;
        if (peek() == '.') {
            ++pos_;
            // A dot without a number means precision 0, which makes a text field empty.
            precision = bounded(number().value_or(0));
        }
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(peek())));
        if (type != 's' && type != 'd' && type != 'u' && type != 'x')
            fail();
        ++pos_;
        const auto& arg = nextArg();
        std::string field;
        if (type == 's') {
            if (!arg.text())
                fail();
            field = precision < 0 ? *arg.text()
                                  : std::string(CodePointPrefix(*arg.text(), static_cast<std::size_t>(precision)));
        } else {
            if (!arg.integer())
                fail();
            field = integerField(*arg.integer(), type, precision);
        }
        // Width counts code points rather than bytes, so accented letters don't upset the
        // alignment. It only pads and never shortens.
        const auto shown = CodePointCount(field);
        const auto padding = width > 0 && static_cast<std::size_t>(width) > shown
                                 ? static_cast<std::size_t>(width) - shown
                                 : 0;
        if (left)
            out_ += field + std::string(padding, ' ');
        else
            out_ += std::string(padding, ' ') + field;
    }

    static std::string integerField(std::int64_t value, char type, std::int64_t precision)
    {
        const bool negative = type == 'd' && value < 0;
        // Unsigned and hexadecimal show the 64-bit pattern; the cast keeps INT64_MIN exact.
        auto magnitude = static_cast<std::uint64_t>(value);
        // Unsigned negation wraps, so the lowest 64-bit value gives 9223372036854775808 without
        // overflow.
        if (negative)
            magnitude = 0 - magnitude;
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, type == 'x' ? 16 : 10);
        std::string digits(buffer, result.ptr);
        if (type == 'x')
            std::transform(digits.begin(), digits.end(), digits.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Precision is a minimum number of digits, set before the sign is added: -7 with precision
        // 3 gives "-007".
        if (precision > static_cast<std::int64_t>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }

    std::string_view format_;
    std::span<const FormatArg> args_;
    std::size_t pos_ = 0;
    std::size_t next_ = 0;
    std::string out_;
};

}  // namespace

std::string formatText(std::string_view format, std::span<const FormatArg> args)
{
    return Formatter(format, args).run();
}

}  // namespace zendrik::lang
