#pragma once

#include <QObject>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace kiv::test {

// The events a control raised, by name, in the order it raised them.
class EventLog {
public:
    // Log each of a control's signals (without arguments) under its name.
    template <class Control>
    void record(Control& control, std::initializer_list<std::pair<void (Control::*)(), const char*>> events)
    {
        for (const auto& [signal, name] : events)
            QObject::connect(&control, signal, [this, name = name] { add(QString::fromLatin1(name)); });
    }
    void add(const QString& event) { events_.append(event); }
    // What was logged since the last take.
    QStringList take() { return std::exchange(events_, {}); }
    bool contains(const QString& event) const { return events_.contains(event); }
    bool isEmpty() const { return events_.isEmpty(); }

private:
    QStringList events_;
};

} // namespace kiv::test
