#include "platform/Database.h"

#include <vector>

namespace kiv {

void Database::forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& row)
{
    const std::unique_ptr<Recordset> rs = openRecordset(sql, params);
    const int columns = int(rs->fieldNames().size());
    std::vector<QVariant> cells(columns);
    for (int at = 0; at < rs->recordCount(); ++at) {
        for (int column = 0; column < columns; ++column)
            cells[column] = rs->valueAt(at, column);
        row(cells.data());
    }
}

} // namespace kiv
