/*
 * Builds one line of text for a terminal and redraws it in place. ProgressLine puts the fixed part
 * together first and gives the two names whatever room is left. TerminalProgress asks for the
 * width at each draw, so a resized window is followed, and Finish ends the line so that later
 * output starts below it.
 */
#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "base/text/display_text.h"
#include "engine/elapsed_time.h"
#include "engine/number_format.h"
#include "cli/texts.h"

namespace zendrik::cli {

namespace {

constexpr std::array<std::pair<SearchPhase, TextId>, 3> kPhaseTexts{{
    {SearchPhase::Indexing, TextId::Preperation},
    {SearchPhase::Comparing, TextId::Comparison},
    {SearchPhase::Finished, TextId::Finished},
}};
constexpr std::string_view kNameSeparator = " | ";
constexpr size_t kFewestNameCells = 12;  // below this the names are left out

size_t TerminalWidth(std::FILE* terminal)
{
    // Falls back to 80 columns when the stream is no terminal or reports a width of zero.
    winsize size{};
    if (ioctl(fileno(terminal), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

}  // namespace

std::string ProgressLine(const ProgressSnapshot& snapshot, size_t width)
{
    const size_t room = width > 0 ? width - 1 : 0;
    const bool comparing = snapshot.phase == SearchPhase::Comparing;
    std::string line;
    for (const auto& [phase, text] : kPhaseTexts)
        if (phase == snapshot.phase)
            line = Text(text);
    if (const int pos = CompareProgress(snapshot.counters); comparing && pos > 0)
        line += " " + std::to_string(pos) + "%";
    line += "  " + FormatCount(snapshot.counters.Files) + " " + std::string(Text(TextId::Files));
    line += "  " + FormatElapsedTime(snapshot.elapsedSeconds);
    if (line.size() >= room)
        return line.substr(0, room);  // the fixed part is plain ASCII

    const std::string one = DisplayName(snapshot.counters.FileOneText);
    const std::string two = DisplayName(snapshot.counters.FileTwoText);
    const size_t free = room - line.size();
    if (!comparing || one.empty() || free < 2 + kNameSeparator.size() + kFewestNameCells)
        return line;
    // Each name gets half of the room; what one does not need goes to the other.
    const size_t forNames = free - 2 - kNameSeparator.size();
    const size_t oneCells = DisplayCells(one), twoCells = DisplayCells(two);
    // With forNames 39 the halves are 19 and 20; a first name of 10 cells passes its spare 9 on,
    // so the second may take 29. When both are short the sum can exceed 39, which does no harm as
    // neither name fills its room.
    size_t oneRoom = forNames / 2, twoRoom = forNames - oneRoom;
    if (oneCells < oneRoom)
        twoRoom += oneRoom - oneCells;
    if (twoCells < twoRoom)
        oneRoom += twoRoom - twoCells;
    line += "  " + KeepTail(one, oneRoom) + std::string(kNameSeparator) + KeepTail(two, twoRoom);
    return line;
}

void TerminalProgress::Draw(const ProgressSnapshot& snapshot)
{
    // The carriage return starts over the old line, and the escape after the text clears what a
    // longer one left behind.
    const std::string text = "\r" + ProgressLine(snapshot, TerminalWidth(terminal_)) + "\x1b[K";
    std::fwrite(text.data(), 1, text.size(), terminal_);
    std::fflush(terminal_);
}

void TerminalProgress::Finish(const ProgressSnapshot& snapshot)
{
    Draw(snapshot);
    std::fputc('\n', terminal_);
    std::fflush(terminal_);
}

}  // namespace zendrik::cli
