#pragma once

#include "../platform/KivExport.h"

#include <QString>
#include <memory>

namespace kiv {

class KIVDatabase;
class MessagePageFile;
class Recordset;

// Pages through one set of a title's messages (1 team messages, 2 the
// sponsor message; table `sponsormessages`), oldest to newest, and writes
// the current one as a page file for a browser to show. Every operation
// that shows a message returns the page's local path, or "" when there is
// nothing to show: no messages, the end of the set, or a page that could
// not be written (reported as an unexpected error). The page file is the
// object's own and goes with it.
class KIV_EXPORT ClassSponsor {
public:
    ClassSponsor();
    ~ClassSponsor();
    ClassSponsor(const ClassSponsor&) = delete;
    ClassSponsor& operator=(const ClassSponsor&) = delete;

    // Read set `pSponsorID` through `pDB` (which is left open) and show its
    // newest message. "" for a set without messages or a title without the
    // table.
    QString start(KIVDatabase& pDB, qint32 pSponsorID, const QString& pApppath);
    // Write the current message as the page again.
    QString savePage();
    // Move to the next older (movePrev) or newer (moveNext) message and
    // show it; with `test` only move, and return "YEP". At the end of the
    // set nothing moves and the result is "".
    QString movePrev(bool test = false);
    QString moveNext(bool test = false);
    // Whether there is an older or newer message. Neither moves nor writes.
    bool canMovePrev();
    bool canMoveNext();

private:
    QString move(int step, bool test);
    bool canMove(int step);
    bool hasRows() const;

    QString appPath_;
    std::unique_ptr<Recordset> rows_;
    std::unique_ptr<MessagePageFile> page_;
};

} // namespace kiv
