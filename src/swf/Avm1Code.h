#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace kiv::swf {

// ActionScript 1/2 byte code (the first ActionScript virtual machine of
// Flash players), put together from expressions and statements, for the
// DoAction tags of SwfWriter.
//
// An expression leaves one value on the machine's stack; a statement
// leaves nothing. Both are Avm1Code objects, joined by the functions
// below, so a script reads in the order of the source it stands for:
//
//     // playing = movie._currentframe != last;
//     code.setVariable("playing", Avm1Code::notEqual(Avm1Code::member(Avm1Code::variable("movie"),
//                                                   "_currentframe"), Avm1Code::variable("last")));
class Avm1Code {
public:
    struct Null {};
    using Value = std::variant<QString, qint32, double, bool, Null>;

    // Expressions.
    static Avm1Code value(const Value& value);
    static Avm1Code variable(const QString& name);
    static Avm1Code member(const Avm1Code& object, const QString& name);
    static Avm1Code call(const QString& function, const QList<Avm1Code>& arguments);
    static Avm1Code callMethod(const Avm1Code& object, const QString& method, const QList<Avm1Code>& arguments);
    static Avm1Code construct(const QString& className, const QList<Avm1Code>& arguments);
    // An anonymous function with named parameters.
    static Avm1Code function(const QStringList& parameters, const Avm1Code& body);
    static Avm1Code add(const Avm1Code& left, const Avm1Code& right);
    static Avm1Code subtract(const Avm1Code& left, const Avm1Code& right);
    static Avm1Code equal(const Avm1Code& left, const Avm1Code& right);
    static Avm1Code notEqual(const Avm1Code& left, const Avm1Code& right);
    static Avm1Code greater(const Avm1Code& left, const Avm1Code& right);

    // Statements, appended to this code.
    Avm1Code& setVariable(const QString& name, const Avm1Code& value);
    Avm1Code& setMember(const Avm1Code& object, const QString& name, const Avm1Code& value);
    // Evaluate and drop the value (a call made for what it does).
    Avm1Code& evaluate(const Avm1Code& expression);
    Avm1Code& ifElse(const Avm1Code& condition, const Avm1Code& then, const Avm1Code& otherwise = {});
    Avm1Code& returnValue(const Avm1Code& value);
    // Stop the timeline the code runs in.
    Avm1Code& stop();
    Avm1Code& append(const Avm1Code& code);

    const QByteArray& bytes() const { return bytes_; }

private:
    Avm1Code& action(quint8 code);
    Avm1Code& action(quint8 code, const QByteArray& payload);
    Avm1Code& push(const Value& value);
    static Avm1Code arguments(const QList<Avm1Code>& arguments);
    static Avm1Code binary(const Avm1Code& left, const Avm1Code& right, quint8 code);

    QByteArray bytes_;
};

} // namespace kiv::swf
