#include "platform/file/SettingsDocument.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace kiv {
namespace {

const QString kKeys = QStringLiteral("keys");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");
const QString kVersion = QStringLiteral("version");
const QString kStamp = QStringLiteral("stamp");
const QString kText = QStringLiteral("text");
const QString kNumber = QStringLiteral("dword");
const QString kDeleted = QStringLiteral("deleted");

// Stamps beyond this (the year 2255) are no time a writer took from its
// clock; such a stamp counts as none, so that it cannot outrank real writes.
constexpr qint64 kLatestPlausibleStamp = qint64(9) * 1000 * 1000 * 1000 * 1000 * 1000;

// The spelling under which `wanted` is stored in `object`, matched without
// regard to case, or nothing.
std::optional<QString> storedSpelling(const QJsonObject& object, const QString& wanted)
{
    if (object.contains(wanted))
        return wanted;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return std::nullopt;
}

} // namespace

std::optional<SettingsDocument> SettingsDocument::parse(const QByteArray& contents)
{
    SettingsDocument document;
    if (contents.trimmed().isEmpty())
        return document;
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(contents, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return std::nullopt;
    document.root_ = parsed.object();
    const QJsonValue keys = document.root_.value(kKeys);
    if (!keys.isUndefined() && !keys.isObject())
        return std::nullopt;
    document.keys_ = keys.toObject();
    return document;
}

QByteArray SettingsDocument::serialised() const
{
    QJsonObject root = root_;
    root.insert(kKeys, keys_);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SettingsDocument::Value> SettingsDocument::find(const QString& keyPath, const QString& name) const
{
    const std::optional<QString> key = storedSpelling(keys_, keyPath);
    if (!key)
        return std::nullopt;
    const QJsonObject values = keys_.value(*key).toObject();
    const std::optional<QString> valueName = storedSpelling(values, name);
    if (!valueName)
        return std::nullopt;
    return Value{*key, *valueName, values.value(*valueName).toObject()};
}

void SettingsDocument::store(const QString& keyPath, const QString& name, const QJsonObject& stored)
{
    const QString key = storedSpelling(keys_, keyPath).value_or(keyPath);
    QJsonObject values = keys_.value(key).toObject();
    values.insert(storedSpelling(values, name).value_or(name), stored);
    keys_.insert(key, values);
}

void SettingsDocument::erase(const QString& keyPath, const QString& name)
{
    const std::optional<QString> key = storedSpelling(keys_, keyPath);
    if (!key)
        return;
    QJsonObject values = keys_.value(*key).toObject();
    if (const std::optional<QString> valueName = storedSpelling(values, name))
        values.remove(*valueName);
    if (values.isEmpty())
        keys_.remove(*key);
    else
        keys_.insert(*key, values);
}

void SettingsDocument::forEachValue(const std::function<void(const Value&)>& visit) const
{
    for (auto key = keys_.begin(); key != keys_.end(); ++key) {
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            visit({key.key(), value.key(), value.value().toObject()});
    }
}

QJsonObject SettingsDocument::text(const QString& value, Written written)
{
    return {{kType, kText}, {kValue, value}, {kVersion, written.version}, {kStamp, written.stamp}};
}

QJsonObject SettingsDocument::number(qint32 value, Written written)
{
    return {{kType, kNumber}, {kValue, value}, {kVersion, written.version}, {kStamp, written.stamp}};
}

QJsonObject SettingsDocument::deleted(Written written)
{
    return {{kType, kDeleted}, {kVersion, written.version}, {kStamp, written.stamp}};
}

std::optional<QString> SettingsDocument::readAs(const QJsonObject& stored)
{
    const QString type = stored.value(kType).toString();
    if (type == kText)
        return stored.value(kValue).toString();
    if (type == kNumber)
        return QString::number(static_cast<qint32>(stored.value(kValue).toInteger()));
    if (type == kDeleted)
        return std::nullopt;
    return QString(); // a type this store does not know reads as empty
}

bool SettingsDocument::isNumber(const QJsonObject& stored)
{
    return stored.value(kType).toString() == kNumber;
}

qint64 SettingsDocument::versionOf(const QJsonObject& stored)
{
    const double version = stored.value(kVersion).toDouble();
    if (!(version >= 1))
        return 0;
    return version >= double(kLatestVersion) ? kLatestVersion : qint64(version);
}

qint64 SettingsDocument::stampOf(const QJsonObject& stored)
{
    const qint64 stamp = stored.value(kStamp).toInteger();
    return stamp > 0 && stamp <= kLatestPlausibleStamp ? stamp : 0;
}

} // namespace kiv
