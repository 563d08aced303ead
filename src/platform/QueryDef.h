#pragma once

#include "KivExport.h"

#include "Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace kiv {

class Database;

// A stored parameterised query: its SQL, its named parameters in the order
// they bind, and the value set for each.
//
// Databases keep their stored queries in the table `kiv_querydefs`
// (name, sql, parameters), where `sql` uses ?1, ?2 ... in parameter order and
// `parameters` is a JSON array of {"name", "type"} objects. A view of the
// database is also a query definition, with no parameters. A QueryDef keeps
// its database connection open for as long as it lives, so it stays usable
// after the handle it came from is closed or released.
class KIV_EXPORT QueryDef {
public:
    struct Parameter {
        QString name;
        QString type; // "text", "long", "double", "datetime", "bit", or "" for as given
        QVariant value;
    };

    QueryDef(std::shared_ptr<Database> database, QString name, QString sql, QList<Parameter> parameters);

    const QString& name() const { return name_; }
    const QString& sql() const { return sql_; }
    const QList<Parameter>& parameters() const { return parameters_; }

    // Set a parameter by name, without regard to case (ErrItemNotFound
    // when the query has no such parameter). The value is converted to the
    // parameter's declared type (ErrTypeMismatch when it cannot be).
    void setParameter(const QString& name, const QVariant& value);

    // Run the query with the values set so far (unset parameters are null).
    std::unique_ptr<Recordset> openRecordset() const;

private:
    std::shared_ptr<Database> database_;
    QString name_;
    QString sql_;
    QList<Parameter> parameters_;
};

} // namespace kiv
