#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace kiv {

// The contents of one settings file:
//
//   {"keys": {"Software\\Orvane Darive": {"Testing": {"type": "text", "value": "Yes", "stamp": 1700000000000000}}}}
//
// A value's type is "text" or "dword" (a 32-bit number), or "deleted" for a
// value removed while another file of the same root still holds it. Its
// stamp (microseconds since 1970) orders the writes of several files; a
// value without one counts as older than every stamped one. Members this
// store does not know, at any level, are kept as they are.
class SettingsDocument {
public:
    // Nothing when `contents` are not a settings document; empty contents
    // (or only white space) are a document without values.
    static std::optional<SettingsDocument> parse(const QByteArray& contents);

    QByteArray serialised() const;

    // One stored value, with the spellings under which it is stored.
    struct Value {
        QString keyPath;
        QString name;
        QJsonObject stored;
    };

    // The value at a key path and name, both matched without regard to case.
    std::optional<Value> find(const QString& keyPath, const QString& name) const;
    // Store `stored` at the key path and name, keeping the spellings already
    // in the document (else the ones given).
    void store(const QString& keyPath, const QString& name, const QJsonObject& stored);
    // Remove the value; its key goes when it holds nothing else.
    void erase(const QString& keyPath, const QString& name);

    // Every stored value, key by key.
    void forEachValue(const std::function<void(const Value&)>& visit) const;

    // The stored forms of a value.
    static QJsonObject text(const QString& value, qint64 stamp);
    static QJsonObject number(qint32 value, qint64 stamp);
    static QJsonObject deleted(qint64 stamp);

    // What a stored value reads as: its text, a number as decimal text, ""
    // for a type this store does not know, nothing for a deleted one.
    static std::optional<QString> readAs(const QJsonObject& stored);
    static bool isNumber(const QJsonObject& stored);
    // Its stamp; 0 when missing or not a plausible time.
    static qint64 stampOf(const QJsonObject& stored);

private:
    QJsonObject root_;
    QJsonObject keys_;
};

} // namespace kiv
