#include "Avm1Code.h"

#include <QtEndian>
#include <cstring>

namespace kiv::swf {
namespace {

// The actions used, by their codes in the file format. Codes from 0x80 on
// carry a payload after a 16-bit length.
enum Action : quint8 {
    Stop = 0x07,
    Subtract = 0x0B,
    Not = 0x12,
    Pop = 0x17,
    GetVariable = 0x1C,
    SetVariable = 0x1D,
    CallFunction = 0x3D,
    Return = 0x3E,
    NewObject = 0x40,
    Add2 = 0x47,
    Equals2 = 0x49,
    GetMember = 0x4E,
    SetMember = 0x4F,
    CallMethod = 0x52,
    Greater = 0x67,
    Push = 0x96,
    Jump = 0x99,
    DefineFunction = 0x9B,
    If = 0x9D,
};

enum PushType : char { String = 0, Null = 2, Boolean = 5, Double = 6, Integer = 7 };

void appendU16(QByteArray& bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

void appendString(QByteArray& bytes, const QString& text)
{
    bytes.append(text.toUtf8()).append('\0');
}

QByteArray branchOffset(qsizetype offset)
{
    QByteArray bytes;
    appendU16(bytes, quint16(qint16(offset)));
    return bytes;
}

// The length of a branch action: its code, its length and its offset.
constexpr qsizetype kBranchSize = 5;

} // namespace

Avm1Code Avm1Code::value(const Value& value)
{
    return Avm1Code().push(value);
}

Avm1Code Avm1Code::variable(const QString& name)
{
    return Avm1Code().push(name).action(GetVariable);
}

Avm1Code Avm1Code::member(const Avm1Code& object, const QString& name)
{
    return Avm1Code(object).push(name).action(GetMember);
}

Avm1Code Avm1Code::call(const QString& function, const QList<Avm1Code>& args)
{
    return arguments(args).push(function).action(CallFunction);
}

Avm1Code Avm1Code::callMethod(const Avm1Code& object, const QString& method, const QList<Avm1Code>& args)
{
    return arguments(args).append(object).push(method).action(CallMethod);
}

Avm1Code Avm1Code::construct(const QString& className, const QList<Avm1Code>& args)
{
    return arguments(args).push(className).action(NewObject);
}

Avm1Code Avm1Code::function(const QStringList& parameters, const Avm1Code& body)
{
    QByteArray header;
    appendString(header, QString()); // anonymous: the function is left on the stack
    appendU16(header, quint16(parameters.size()));
    for (const QString& parameter : parameters)
        appendString(header, parameter);
    appendU16(header, quint16(body.bytes_.size()));
    Avm1Code code;
    code.action(DefineFunction, header);
    code.bytes_.append(body.bytes_);
    return code;
}

Avm1Code Avm1Code::add(const Avm1Code& left, const Avm1Code& right)
{
    return binary(left, right, Add2);
}

Avm1Code Avm1Code::subtract(const Avm1Code& left, const Avm1Code& right)
{
    return binary(left, right, Subtract);
}

Avm1Code Avm1Code::equal(const Avm1Code& left, const Avm1Code& right)
{
    return binary(left, right, Equals2);
}

Avm1Code Avm1Code::notEqual(const Avm1Code& left, const Avm1Code& right)
{
    return equal(left, right).action(Not);
}

Avm1Code Avm1Code::greater(const Avm1Code& left, const Avm1Code& right)
{
    return binary(left, right, Greater);
}

Avm1Code& Avm1Code::setVariable(const QString& name, const Avm1Code& value)
{
    return push(name).append(value).action(SetVariable);
}

Avm1Code& Avm1Code::setMember(const Avm1Code& object, const QString& name, const Avm1Code& value)
{
    return append(object).push(name).append(value).action(SetMember);
}

Avm1Code& Avm1Code::evaluate(const Avm1Code& expression)
{
    return append(expression).action(Pop);
}

Avm1Code& Avm1Code::ifElse(const Avm1Code& condition, const Avm1Code& then, const Avm1Code& otherwise)
{
    // if (!condition) jump past `then` (and its jump past `otherwise`).
    const bool hasOtherwise = !otherwise.bytes_.isEmpty();
    append(condition).action(Not);
    action(If, branchOffset(then.bytes_.size() + (hasOtherwise ? kBranchSize : 0)));
    append(then);
    if (hasOtherwise)
        action(Jump, branchOffset(otherwise.bytes_.size())).append(otherwise);
    return *this;
}

Avm1Code& Avm1Code::returnValue(const Avm1Code& value)
{
    return append(value).action(Return);
}

Avm1Code& Avm1Code::stop()
{
    return action(Stop);
}

Avm1Code& Avm1Code::append(const Avm1Code& code)
{
    bytes_.append(code.bytes_);
    return *this;
}

Avm1Code& Avm1Code::action(quint8 code)
{
    bytes_.append(char(code));
    return *this;
}

Avm1Code& Avm1Code::action(quint8 code, const QByteArray& payload)
{
    bytes_.append(char(code));
    appendU16(bytes_, quint16(payload.size()));
    bytes_.append(payload);
    return *this;
}

Avm1Code& Avm1Code::push(const Value& value)
{
    QByteArray item;
    if (const auto* text = std::get_if<QString>(&value)) {
        item.append(String);
        appendString(item, *text);
    } else if (const auto* integer = std::get_if<qint32>(&value)) {
        item.append(Integer);
        char little[4];
        qToLittleEndian(*integer, little);
        item.append(little, 4);
    } else if (const auto* number = std::get_if<double>(&value)) {
        // A double with its two 32-bit halves swapped, each little-endian.
        quint64 bits;
        std::memcpy(&bits, number, sizeof bits);
        char little[4];
        item.append(Double);
        qToLittleEndian(quint32(bits >> 32), little);
        item.append(little, 4);
        qToLittleEndian(quint32(bits), little);
        item.append(little, 4);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        item.append(Boolean).append(char(*flag ? 1 : 0));
    } else {
        item.append(PushType::Null);
    }
    return action(Push, item);
}

Avm1Code Avm1Code::arguments(const QList<Avm1Code>& args)
{
    // Arguments go on the stack last first, then their number.
    Avm1Code code;
    for (auto it = args.crbegin(); it != args.crend(); ++it)
        code.append(*it);
    return code.push(qint32(args.size()));
}

Avm1Code Avm1Code::binary(const Avm1Code& left, const Avm1Code& right, quint8 code)
{
    return Avm1Code(left).append(right).action(code);
}

} // namespace kiv::swf
