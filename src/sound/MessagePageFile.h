#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;

namespace kiv {

// The file that the current message of a set is written to, for a browser
// to show. It lives in a folder of the user's own (XDG_RUNTIME_DIR, else
// the user's cache folder), never in the title folder, which the users of
// an installed title cannot write to. Its name is unique to this object, so
// that two windows or two running titles showing the same set do not
// overwrite each other's page; the file goes with the object.
class MessagePageFile {
public:
    explicit MessagePageFile(qint32 setNumber);
    ~MessagePageFile();
    MessagePageFile(const MessagePageFile&) = delete;
    MessagePageFile& operator=(const MessagePageFile&) = delete;

    // Make `message` (HTML text) the page, replacing the one before. It is
    // stored as UTF-8 and says so, and its relative addresses resolve in
    // `titleFolder`, where the page used to be written. KivError
    // (ErrPathFileAccess) when the page cannot be written.
    void write(const QString& message, const QString& titleFolder);

    // The page's local path; "" until a page has been written.
    QString path() const;

private:
    void create();

    qint32 setNumber_;
    std::unique_ptr<QTemporaryFile> file_;
};

} // namespace kiv
