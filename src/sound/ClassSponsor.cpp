/*
 * Holds one message set as a recordset and steps its cursor, writing the message under the cursor
 * to a page file. start comes first: it supplies the title folder, the page file and the rows that
 * the later calls share. Both directions go through move, and the canMove checks run that same
 * move as a trial, then put the cursor back.
 */
#include "sound/ClassSponsor.h"

#include "common/KIVDatabase.h"
#include "common/kivapp.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"
#include "sound/MessagePageFile.h"
#include "sound/MessageTable.h"

namespace kiv {
namespace {

// canMove only looks at whether move's result is empty, so this must never be "".
const QString kTested = QStringLiteral("YEP");

} // namespace

ClassSponsor::ClassSponsor() = default;

// Defined here, where Recordset and MessagePageFile are complete types, as their unique_ptrs need.
ClassSponsor::~ClassSponsor() = default;

QString ClassSponsor::start(KIVDatabase& pDB, qint32 pSponsorID, const QString& pApppath)
{
    appPath_ = pApppath;
    page_ = std::make_unique<MessagePageFile>(pSponsorID);
    // Dropped before the table check, so that a title without the table does not keep the rows of
    // an earlier start.
    rows_.reset();
    if (MessageTableMissing(pDB))
        return {};
    rows_ = pDB.OpenRsFullUpdate(
        QStringLiteral("SELECT * FROM sponsormessages WHERE SponsorID = ? ORDER BY messagedate"), {pSponsorID});
    if (!hasRows())
        return {};
    rows_->moveLast();
    return savePage();
}

QString ClassSponsor::savePage()
{
    try {
        // Also keeps page_ from being used while null: rows exist only after start has made it.
        if (!hasRows())
            throw KivError::standard(ErrNoCurrentRecord);
        const QVariant message = rows_->field(QStringLiteral("message"));
        page_->write(message.isNull() ? QString() : message.toString(), appPath_);
        return page_->path();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("ClassSponsor savePage"));
        return {};
    }
}

QString ClassSponsor::movePrev(bool test)
{
    return move(-1, test);
}

QString ClassSponsor::moveNext(bool test)
{
    return move(1, test);
}

bool ClassSponsor::canMovePrev()
{
    return canMove(-1);
}

bool ClassSponsor::canMoveNext()
{
    return canMove(1);
}

QString ClassSponsor::move(int step, bool test)
{
    if (!hasRows())
        return {};
    if (step < 0) {
        rows_->movePrevious();
        // Past the first row there is no current message, so the cursor goes back onto it and
        // savePage still works.
        if (rows_->isBOF()) {
            rows_->moveFirst();
            return {};
        }
    } else {
        rows_->moveNext();
        if (rows_->isEOF()) {
            rows_->moveLast();
            return {};
        }
    }
    return test ? kTested : savePage();
}

bool ClassSponsor::canMove(int step)
{
    if (!hasRows())
        return false;
    // On the last of three messages, a step of 1 runs off the end and gives "", so the answer is
    // false.
    const int position = rows_->absolutePosition();
    const bool moved = !move(step, true).isEmpty();
    rows_->setAbsolutePosition(position);
    return moved;
}

bool ClassSponsor::hasRows() const
{
    return rows_ && rows_->recordCount() > 0;
}

} // namespace kiv
