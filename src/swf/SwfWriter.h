#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPolygon>
#include <QSize>

namespace kiv::swf {

// Writes an uncompressed SWF movie tag by tag, the way the Flash file
// format lays it out: a header (stage size, frame rate, frame count), then
// the tags of each frame up to its ShowFrame, then End.
//
// Coordinates are given in pixels and written in twips (20 a pixel). Shapes
// are filled outlines of straight edges in one colour, without lines, which
// is all the library's own movies draw.
class SwfWriter {
public:
    // `version` is the SWF version of the movie (6 plays in every Flash
    // player of the titles' time; 8 and later carry a FileAttributes tag).
    SwfWriter(int version, QSize stage, double framesPerSecond);

    void setBackground(const QColor& colour);
    // A shape of closed outlines filled in `colour`; its character id.
    quint16 defineShape(const QList<QPolygon>& outlines, const QColor& colour);
    // Put a character on the display list at `depth`, moved by `offset`.
    void place(quint16 character, quint16 depth, QPoint offset = {});
    void remove(quint16 depth);
    // ActionScript 1/2 byte code (see Avm1Code) run when the frame plays.
    void doAction(const QByteArray& code);
    void showFrame();

    // The whole movie: the header, every tag so far and End. Its frame
    // count is the number of frames shown.
    QByteArray movie() const;

private:
    void tag(int code, const QByteArray& body);

    int version_;
    QSize stage_;
    double framesPerSecond_;
    QByteArray tags_;
    quint16 nextCharacter_ = 1;
    quint16 frames_ = 0;
};

} // namespace kiv::swf
