#pragma once

#include <QByteArray>
#include <QString>

#include <random>

namespace kiv::test {

// Damages Jet files the way disks, copies and careless tools do: bytes
// flipped (often in the page headers and row tables where the structure
// lives), the file cut short, whole pages swapped, copied over others or
// zeroed. Each call applies one to three such changes and describes them.
class JetMutator {
public:
    explicit JetMutator(std::mt19937_64::result_type seed) : random_(seed) {}

    struct Mutant {
        QByteArray bytes;
        QString description; // one line, enough to redo the damage by hand
    };
    Mutant mutate(const QByteArray& original);

    // The page size of a Jet file: 2048 for Jet 3, 4096 for Jet 4 and ACE.
    static qsizetype pageSize(const QByteArray& file);

private:
    QString flipBytes(QByteArray& bytes, qsizetype page);
    QString cut(QByteArray& bytes, qsizetype page);
    QString swapPages(QByteArray& bytes, qsizetype page);
    QString copyPage(QByteArray& bytes, qsizetype page);
    QString zeroPage(QByteArray& bytes, qsizetype page);

    qsizetype below(qsizetype limit) { return std::uniform_int_distribution<qsizetype>(0, limit - 1)(random_); }

    std::mt19937_64 random_;
};

} // namespace kiv::test
