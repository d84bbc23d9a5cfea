#pragma once
// What a screen reader sees of a program: its objects on the accessibility bus, read and
// acted on through libatspi alone. Each object is read afresh from the program (nothing is
// cached in the test), so a value read after an action is the program's value then.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;

namespace zendrik::test::atspi {

class Object {
public:
    Object() = default;
    // Takes over the reference the caller holds.
    explicit Object(AtspiAccessible* adopted) : object_(adopted) {}
    Object(const Object& other);
    Object& operator=(const Object& other);
    ~Object();

    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Object& other) const;

    QString name() const;
    QString description() const;
    QString role() const;        // as AT-SPI names it: "push button", "label", "table cell"
    QStringList states() const;  // "checked", "focused", "showing", ...
    bool is(const char* state) const { return states().contains(QLatin1String(state)); }
    std::vector<Object> children() const;
    Object parent() const;

    // The text interface's whole text, the value interface's current value, the actions.
    std::optional<QString> text() const;
    std::optional<double> value() const;
    QStringList actions() const;
    // Runs the action of that name; false when the object has none such.
    bool act(const QString& action) const;
    // The objects this one is in that relation with ("labelled-by", "label-for", ...).
    std::vector<Object> related(const char* relation) const;
    bool grabFocus() const;
    // Where it lies on the screen; empty without a component interface.
    QRect extents() const;

    AtspiAccessible* get() const { return object_; }

private:
    AtspiAccessible* object_ = nullptr;
};

// Connects to the accessibility bus of the environment this process is in (see
// AccessibilityDesktop::enterInThisProcess); false where that fails.
bool Connect();
void Disconnect();

// The application of that name on the bus, waited for up to the time given.
Object Application(const QString& name, int withinMs);

using Test = std::function<bool(const Object&)>;
// Every object below the root, depth first, the root too. Only objects that are showing are
// entered and given, unless `all` is set.
std::vector<Object> Descendants(const Object& root, bool all = false);
Object Find(const Object& root, const Test& test);
std::vector<Object> FindAll(const Object& root, const Test& test);
// Polls until the test finds an object or the time is up.
Object WaitFor(const Object& root, const Test& test, int withinMs);
bool WaitUntil(const std::function<bool()>& condition, int withinMs);

Test RoleAndName(const QString& role, const QString& name);

// The object holding the keyboard focus in that window, or nothing.
Object Focused(const Object& root);
// A key pressed and released as the keyboard would, through the accessibility registry.
bool PressKey(unsigned keysym);

// One line per showing object, indented by depth: role, "name", [states], text=, value=,
// actions=, labelled-by=.
QString Dump(const Object& root);

}  // namespace zendrik::test::atspi
