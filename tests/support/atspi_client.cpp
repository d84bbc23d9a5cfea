/*
 * Wraps libatspi's reference-counted proxies in value objects and builds searching, waiting and
 * dumping on top of them. An Object owns one reference and asks libatspi again on every read, so
 * it is a handle and not a snapshot. Connect has to come before anything that touches the bus.
 * Application then finds the program's root, Descendants walks the tree below it, and Find,
 * FindAll, WaitFor and Focused are that walk plus a test. Application and WaitFor both wait
 * through WaitUntil, which also serves GLib's events.
 */
#include "tests/support/atspi_client.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atspi/atspi.h>

#include <memory>

namespace zendrik::test::atspi {

namespace {

// Pause between two tries of WaitUntil, so a change can be noticed about this much late.
constexpr int kPollMs = 50;

// A string libatspi hands over, freed with the wrapper; errors read as an empty text.
QString taken(gchar* text, GError* error)
{
    g_clear_error(&error);
    // The copy has to be made before g_free; a null text gives a null QString, which also counts
    // as empty.
    const QString result = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return result;
}

template <typename Interface>
struct Unref {
    void operator()(Interface* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
// Holds the reference libatspi hands over with an interface or a state set and drops it on every
// way out of the scope, early returns included.
template <typename Interface>
using Owned = std::unique_ptr<Interface, Unref<Interface>>;

// Lets libatspi take in what the bus has delivered (replies come without it; events do not).
void Dispatch()
{
    // FALSE keeps an iteration from blocking, so the loop ends as soon as no source is ready.
    while (g_main_context_iteration(nullptr, FALSE)) {}
}

// Turns an enum value into GLib's short name for it: ATSPI_STATE_FOCUSED reads "focused",
// ATSPI_RELATION_LABELLED_BY reads "labelled-by". A value the enum does not know comes back as its
// number. The class stays referenced until the nick is copied, as found points into it.
QString EnumNick(GType type, int value)
{
    auto* values = static_cast<GEnumClass*>(g_type_class_ref(type));
    const GEnumValue* found = g_enum_get_value(values, value);
    const QString nick = found ? QString::fromLatin1(found->value_nick) : QString::number(value);
    g_type_class_unref(values);
    return nick;
}

}  // namespace

// Takes a reference of its own, so copies can go in any order. The class has no move operations,
// so a growing vector copies its objects through here too.
Object::Object(const Object& other) : object_(other.object_ ? ATSPI_ACCESSIBLE(g_object_ref(other.object_)) : nullptr)
{
}

Object& Object::operator=(const Object& other)
{
    if (this != &other) {
        // The copy takes the new reference first; after the swap it carries the old one and drops
        // it when the block ends.
        Object copy(other);
        std::swap(object_, copy.object_);
    }
    return *this;
}

Object::~Object()
{
    if (object_)
        g_object_unref(object_);
}

bool Object::operator==(const Object& other) const
{
    // Two empty objects are equal, an empty and a full one are not.
    if (!object_ || !other.object_)
        return object_ == other.object_;
    // The same object of the program may come as two proxies: compared by bus name and path.
    return object_ == other.object_ ||
           (QString::fromUtf8(object_->parent.app ? object_->parent.app->bus_name : "") ==
                QString::fromUtf8(other.object_->parent.app ? other.object_->parent.app->bus_name : "") &&
            QString::fromUtf8(object_->parent.path) == QString::fromUtf8(other.object_->parent.path));
}

QString Object::name() const
{
    GError* error = nullptr;
    return object_ ? taken(atspi_accessible_get_name(object_, &error), error) : QString();
}

QString Object::description() const
{
    GError* error = nullptr;
    return object_ ? taken(atspi_accessible_get_description(object_, &error), error) : QString();
}

QString Object::role() const
{
    GError* error = nullptr;
    return object_ ? taken(atspi_accessible_get_role_name(object_, &error), error) : QString();
}

// Reads the whole set on each call. is() goes through here, so asking for two states costs two
// reads.
QStringList Object::states() const
{
    QStringList names;
    if (!object_)
        return names;
    Owned<AtspiStateSet> set(atspi_accessible_get_state_set(object_));
    if (!set)
        return names;
    GArray* states = atspi_state_set_get_states(set.get());
    for (guint i = 0; states && i < states->len; ++i)
        names << EnumNick(ATSPI_TYPE_STATE_TYPE, g_array_index(states, AtspiStateType, i));
    if (states)
        g_array_free(states, TRUE);
    return names;
}

std::vector<Object> Object::children() const
{
    std::vector<Object> kids;
    if (!object_)
        return kids;
    GError* error = nullptr;
    const int count = atspi_accessible_get_child_count(object_, &error);
    g_clear_error(&error);
    // A child that cannot be had, perhaps because it went away after the count was read, is left
    // out. With three counted and index 1 gone, the list holds children 0 and 2, so a position
    // here need not be the child's index.
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, i, &error);
        // GLib wants the error null before it is passed on again.
        g_clear_error(&error);
        if (child)
            kids.emplace_back(child);
    }
    return kids;
}

Object Object::parent() const
{
    GError* error = nullptr;
    AtspiAccessible* up = object_ ? atspi_accessible_get_parent(object_, &error) : nullptr;
    g_clear_error(&error);
    return Object(up);
}

std::optional<QString> Object::text() const
{
    // No text interface gives nullopt, an empty text an empty string. The range 0 to -1 asks for
    // everything up to the end.
    Owned<AtspiText> text(object_ ? atspi_accessible_get_text_iface(object_) : nullptr);
    if (!text)
        return std::nullopt;
    GError* error = nullptr;
    return taken(atspi_text_get_text(text.get(), 0, -1, &error), error);
}

std::optional<double> Object::value() const
{
    // nullopt keeps an object without a value apart from one whose value is 0.
    Owned<AtspiValue> value(object_ ? atspi_accessible_get_value_iface(object_) : nullptr);
    if (!value)
        return std::nullopt;
    GError* error = nullptr;
    const double current = atspi_value_get_current_value(value.get(), &error);
    g_clear_error(&error);
    return current;
}

QStringList Object::actions() const
{
    QStringList names;
    Owned<AtspiAction> action(object_ ? atspi_accessible_get_action_iface(object_) : nullptr);
    if (!action)
        return names;
    GError* error = nullptr;
    const int count = atspi_action_get_n_actions(action.get(), &error);
    g_clear_error(&error);
    // Each index gets an entry, an unnamed action an empty one, so position and action index stay
    // the same; act counts on that.
    for (int i = 0; i < count; ++i)
        names << taken(atspi_action_get_action_name(action.get(), i, &error), error);
    return names;
}

bool Object::act(const QString& name) const
{
    // The name must match exactly, and the first of several equal names wins. An empty object has
    // no actions, so its index is -1 and the result false.
    const int index = int(actions().indexOf(name));
    Owned<AtspiAction> action(object_ ? atspi_accessible_get_action_iface(object_) : nullptr);
    if (index < 0 || !action)
        return false;
    GError* error = nullptr;
    const bool done = atspi_action_do_action(action.get(), index, &error);
    g_clear_error(&error);
    return done;
}

std::vector<Object> Object::related(const char* relation) const
{
    std::vector<Object> targets;
    if (!object_)
        return targets;
    GError* error = nullptr;
    GArray* relations = atspi_accessible_get_relation_set(object_, &error);
    g_clear_error(&error);
    for (guint i = 0; relations && i < relations->len; ++i) {
        AtspiRelation* one = g_array_index(relations, AtspiRelation*, i);
        if (EnumNick(ATSPI_TYPE_RELATION_TYPE, atspi_relation_get_relation_type(one)) == QLatin1String(relation))
            for (int t = 0; t < atspi_relation_get_n_targets(one); ++t)
                targets.emplace_back(atspi_relation_get_target(one, t));
        // The array holds a reference to each relation that g_array_free would not drop. The
        // targets carry references of their own and outlive it.
        g_object_unref(one);
    }
    if (relations)
        g_array_free(relations, TRUE);
    return targets;
}

bool Object::grabFocus() const
{
    Owned<AtspiComponent> component(object_ ? atspi_accessible_get_component_iface(object_) : nullptr);
    if (!component)
        return false;
    GError* error = nullptr;
    const bool done = atspi_component_grab_focus(component.get(), &error);
    g_clear_error(&error);
    return done;
}

QRect Object::extents() const
{
    Owned<AtspiComponent> component(object_ ? atspi_accessible_get_component_iface(object_) : nullptr);
    if (!component)
        return {};
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    // Copied out before the g_free. A rectangle at 10,20 of 100 by 50 becomes a QRect whose
    // right() is 109, since QRect counts the last pixel inside.
    const QRect extents = rect ? QRect(rect->x, rect->y, rect->width, rect->height) : QRect();
    g_free(rect);
    return extents;
}

bool Connect()
{
    return atspi_init() >= 0;
}

void Disconnect()
{
    atspi_exit();
}

Object Application(const QString& name, int withinMs)
{
    Object found;
    WaitUntil(
        [&] {
            // Asked for again on every try, as the program may join the bus only after the wait
            // began.
            Object desktop(atspi_get_desktop(0));
            for (const Object& application : desktop.children())
                if (application.name() == name) {
                    // Every later read goes to the program itself.
                    atspi_accessible_set_cache_mask(application.get(), ATSPI_CACHE_NONE);
                    found = application;
                    return true;
                }
            return false;
        },
        withinMs);
    return found;
}

// The root is given whether it shows or not; only children are checked. A child that is not
// showing takes its whole branch out. The walk is a std::function because a lambda has no name to
// call itself by.
std::vector<Object> Descendants(const Object& root, bool all)
{
    std::vector<Object> found;
    const std::function<void(const Object&)> walk = [&](const Object& object) {
        found.push_back(object);
        for (const Object& child : object.children())
            if (all || child.is("showing"))
                walk(child);
    };
    if (root)
        walk(root);
    return found;
}

// Reads the whole showing tree first and only then tests, so an early match does not shorten the
// walk. A matching parent wins over its matching child.
Object Find(const Object& root, const Test& test)
{
    for (const Object& object : Descendants(root))
        if (test(object))
            return object;
    return {};
}

std::vector<Object> FindAll(const Object& root, const Test& test)
{
    std::vector<Object> found;
    for (const Object& object : Descendants(root))
        if (test(object))
            found.push_back(object);
    return found;
}

Object WaitFor(const Object& root, const Test& test, int withinMs)
{
    Object found;
    // Each try overwrites found, so after a timeout it is the empty result of the last try.
    WaitUntil([&] { return bool(found = Find(root, test)); }, withinMs);
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, int withinMs)
{
    // The condition is tried before the deadline is looked at, so it runs at least once, even with
    // 0 ms. With 120 ms and quick tries it runs at about 0, 50, 100 and 150 ms, then gives up.
    const QDeadlineTimer deadline(withinMs);
    for (;;) {
        Dispatch();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
}

Test RoleAndName(const QString& role, const QString& name)
{
    // Copies both strings, since the test may run long after the arguments are gone. The name is
    // read only when the role fits, which spares a call.
    return [=](const Object& object) { return object.role() == role && object.name() == name; };
}

Object Focused(const Object& root)
{
    return Find(root, [](const Object& object) { return object.is("focused"); });
}

bool PressKey(unsigned keysym)
{
    GError* error = nullptr;
    // ATSPI_KEY_SYM makes the number a key symbol rather than a hardware key code. The event names
    // no target, so the right object needs the keyboard focus beforehand.
    const bool done = atspi_generate_keyboard_event(long(keysym), nullptr, ATSPI_KEY_SYM, &error);
    g_clear_error(&error);
    return done;
}

QString Dump(const Object& root)
{
    QStringList lines;
    const std::function<void(const Object&, int)> walk = [&](const Object& object, int depth) {
        QStringList states = object.states();
        // What nearly every object is says nothing.
        for (const char* usual : {"enabled", "sensitive", "visible", "showing"})
            states.removeAll(QLatin1String(usual));
        QString line = QString(depth * 2, QLatin1Char(' ')) + object.role() + QStringLiteral(" \"") + object.name() +
                       QLatin1Char('"');
        if (!states.isEmpty())
            line += QStringLiteral(" [") + states.join(QLatin1Char(',')) + QLatin1Char(']');
        // Text equal to the name is left out, as it would print the same words twice.
        if (const auto text = object.text(); text && *text != object.name())
            line += QStringLiteral(" text=\"") + *text + QLatin1Char('"');
        if (const auto value = object.value())
            line += QStringLiteral(" value=") + QString::number(*value);
        if (const QStringList actions = object.actions(); !actions.isEmpty())
            line += QStringLiteral(" actions=") + actions.join(QLatin1Char(','));
        for (const Object& label : object.related("labelled-by"))
            line += QStringLiteral(" labelled-by=\"") + label.name() + QLatin1Char('"');
        lines << line;
        for (const Object& child : object.children())
            if (child.is("showing"))
                walk(child, depth + 1);
    };
    if (root)
        walk(root, 0);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zendrik::test::atspi
