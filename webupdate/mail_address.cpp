/*
 * Checks a mail address in one pass with a small state machine: each byte moves it to the next
 * state, and a byte that does not fit stops it. The address passes if the scan ends inside a
 * domain label and enough labels were counted.
 */
#include "webupdate/mail_address.h"

#include <cstring>

namespace zendrik::update {
namespace {

enum State { Start, Atom, Quoted, QuotedPair, QuoteEnd, LocalDot, DomainStart, Label, Hyphen, Stop };

bool isControl(unsigned char c)
{
    return c < 32 || c == 127;
}

bool isAtom(unsigned char c)
{
    // The lower bound also excludes NUL, for which strchr would find the string's own terminator.
    return c >= 33 && c != 127 && std::strchr("()<>,;:/.[]@\\\"", c) == nullptr;
}

bool isLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The next state for one character; Stop ends the scan.
State next(State state, unsigned char c, int& labels)
{
    // Tested before the state, so quoting or a backslash does not let a control character through.
    if (isControl(c))
        return Stop;
    switch (state) {
    case Start:
    case LocalDot:
        return isAtom(c) ? Atom : c == '"' ? Quoted : Stop;
    case Atom:
        return c == '@' ? DomainStart : c == '.' ? LocalDot : isAtom(c) ? Atom : Stop;
    case Quoted:
        return c == '\\' ? QuotedPair : c == '"' ? QuoteEnd : Quoted;
    case QuotedPair:
        return Quoted;
    case QuoteEnd:
        return c == '@' ? DomainStart : c == '.' ? LocalDot : Stop;
    case DomainStart:
        return isLetterOrDigit(c) ? Label : Stop;
    case Label:
        if (c == '.') {
            // Counted at the dot, before the next label exists: "a@b." reaches two but ends in
            // DomainStart and is refused.
            ++labels;
            return DomainStart;
        }
        return c == '-' ? Hyphen : isLetterOrDigit(c) ? Label : Stop;
    case Hyphen:
        return c == '-' ? Hyphen : isLetterOrDigit(c) ? Label : Stop;
    case Stop:
        break;
    }
    return Stop;
}

}  // namespace

bool IsValidMailAddress(std::string_view address)
{
    State state = Start;
    int labels = 1;
    for (const char ch : address) {
        state = next(state, static_cast<unsigned char>(ch), labels);
        if (state == Stop)
            return false;
    }
    return state == Label && labels >= 2;
}

}  // namespace zendrik::update
