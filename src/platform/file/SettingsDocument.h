#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace kiv {

// The contents of one settings file:
//
//   {"keys": {"Software\\Orvane Darive": {"Testing":
//       {"type": "text", "value": "Yes", "version": 3, "stamp": 1700000000000000}}}}
//
// A value's type is "text" or "dword" (a 32-bit number), or "deleted" for a
// value removed while another file of the same root still holds it. Its
// version orders the writes of the value in the files of a root: a write
// stores one more than the highest version of the value in any of them, so
// every later write outranks every earlier one, whatever the clocks of the
// writers say. A value without a version counts as older than every
// versioned one. The stamp (microseconds since 1970, when it was written)
// only breaks ties. Members this store does not know, at any level, are
// kept as they are.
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

    // When a value was written: its version and stamp.
    struct Written {
        qint64 version = 0;
        qint64 stamp = 0;
    };

    // The stored forms of a value.
    static QJsonObject text(const QString& value, Written written);
    static QJsonObject number(qint32 value, Written written);
    static QJsonObject deleted(Written written);

    // What a stored value reads as: its text, a number as decimal text, ""
    // for a type this store does not know, nothing for a deleted one.
    static std::optional<QString> readAs(const QJsonObject& stored);
    static bool isNumber(const QJsonObject& stored);
    // Its version: 0 when missing or not a positive number, at most
    // kLatestVersion (a higher one counts as that).
    static qint64 versionOf(const QJsonObject& stored);
    // Its stamp; 0 when missing or not a plausible time.
    static qint64 stampOf(const QJsonObject& stored);

    // The highest version a value can have; numbers are kept exactly up to
    // there. Writes that count up to it stay at it (only a version made up
    // by hand gets there: a million writes a second would take 285 years).
    static constexpr qint64 kLatestVersion = (qint64(1) << 53) - 1;

private:
    QJsonObject root_;
    QJsonObject keys_;
};

} // namespace kiv
