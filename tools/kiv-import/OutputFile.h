#pragma once

#include <QString>

namespace kiv::jet {

// The file a conversion writes, built where no one else can reach it and
// moved into place only when it is complete.
//
// It is built in a folder of its own beside the output (made with mkdtemp:
// new, and open to its owner alone), so no other user can put a file or a
// link at its name or see it half-written, and nothing but the output's
// folder is ever written. The folder goes away with everything the engine
// wrote in it (the file and its journal) when the conversion fails, when the
// object is destroyed without commit(), and when SIGINT, SIGTERM or SIGHUP
// ends the program.
class OutputFile {
public:
    // Raises KivError when the folder cannot be made beside `output`.
    explicit OutputFile(const QString& output);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where to build the file.
    QString buildPath() const;

    // Gives the built file the permissions of any new file, writes it to
    // the disk and renames it to the output (an existing output is
    // replaced). Raises KivError when one of these fails.
    void commit();

private:
    QString output_;
    QString folder_;
    bool committed_ = false;
};

} // namespace kiv::jet
