#pragma once

#include "../platform/KivExport.h"

#include "../common/KIVDatabase.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace kiv {

class gamesPrivate;

class PropertyBag;
class Recordset;

// The games launcher: an invisible control on the host's games screen. It
// reads the games the title offers from the content table `games`, lets the
// host step through them one at a time (showing a picture of each) and
// opens the chosen one in its own modal window: the shop pages, the sliding
// puzzle in three sizes, the picture gallery, the guess-who game, the quiz,
// or the print room with one of its kinds.
//
// An entry's `id` is its kind: 1 shop, 2 to 4 puzzle of 3, 4 and 5 pieces a
// side, 5 gallery, 6 guess-who, 7 quiz, 8 to 20 the print room, whose kind
// the entry's `game` names ("CalPort", "CalLand", "CalMonthPort",
// "CalMonthLand", "Greetings", "PosterPort", "Tshirt", "PosterLand", or "$"
// followed by the `orderid` of a fixture list).
class KIV_EXPORT games : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString shopdir READ shopdir WRITE setShopdir NOTIFY propertyChanged)
    Q_PROPERTY(QString ShopExt READ ShopExt WRITE setShopExt NOTIFY propertyChanged)
    Q_PROPERTY(QString PicGalleryPath READ PicGalleryPath WRITE setPicGalleryPath NOTIFY propertyChanged)
    Q_PROPERTY(QString PicGalleryExt READ PicGalleryExt WRITE setPicGalleryExt NOTIFY propertyChanged)
    Q_PROPERTY(QString guesswho_directory READ guesswho_directory WRITE setGuesswho_directory NOTIFY propertyChanged)
    Q_PROPERTY(QString guesswho_table READ guesswho_table WRITE setGuesswho_table NOTIFY propertyChanged)
    Q_PROPERTY(QString guesswho_fileext READ guesswho_fileext WRITE setGuesswho_fileext NOTIFY propertyChanged)

public:
    explicit games(QWidget* parent = nullptr);
    ~games() override;

    // Open the title's content database in `pApppath` (a text) and read
    // every offered game (`include` true) in the table's order; the first
    // is the current game. The result is empty. KivError (no current
    // record) when the title offers no game.
    QVariant start(const QVariant& pApppath);
    // The key of the current game's picture: "icp_" and its id ("icp_7").
    QString getGameImage() const;
    // Make the offered game with the next higher id current (after 20 comes
    // 1) and set `sResult` to its picture's key. Without any offered game of
    // id 1 to 20 nothing changes.
    void moveNextGame(QString& sResult);
    // The same with the next lower id (before 1 comes 20).
    void movePrevGame(QString& sResult);
    // Open the current game and return when its window is closed. An
    // unknown print room kind is said in a plain message box; any failure
    // is shown as an unexpected error ("ShowGame"). The result is empty.
    QVariant showGame();
    // Open one game directly, on a connection of its own to the title of
    // the last start; KivError when its window cannot open.
    void showQuiz();
    void showGuessWho();
    // The pictures "*" + PicGalleryExt of the folder PicGalleryPath that
    // holds the marker file "gallery" (on the hard disk or the title's
    // disc), sorted by full path; nothing opens without the folder or
    // without a picture.
    void showPictureGallery();
    // The sliding puzzle of the picture "data3\puzzle.kiv", `pSize` pieces
    // a side.
    void show8Puzzle(qint16 pSize);
    void showShop();

    // The folder and extension of the shop pages ("shop\", ".htm"), of the
    // gallery pictures ("gallery\", ".kiv"), and the guess-who game's
    // picture prefix, people table and extension ("ts\p", "person",
    // ".kiv"). Each is a persisted property of the same name.
    QString shopdir() const;
    void setShopdir(const QString& value);
    QString ShopExt() const;
    void setShopExt(const QString& value);
    QString PicGalleryPath() const;
    void setPicGalleryPath(const QString& value);
    QString PicGalleryExt() const;
    void setPicGalleryExt(const QString& value);
    QString guesswho_directory() const;
    void setGuesswho_directory(const QString& value);
    QString guesswho_table() const;
    void setGuesswho_table(const QString& value);
    QString guesswho_fileext() const;
    void setGuesswho_fileext(const QString& value);

    // As start, with only the games of the print-room screen
    // (`pPrintRoom` true) or of the games screen, ordered by `orderid`.
    QVariant start2(const QVariant& pApppath, bool pPrintRoom);
    // Open the print room on the fixture list `sFixtureSelectorString` of
    // the title in `pApppath`, without a start. KivError when the list
    // cannot be read or the window cannot open.
    void showLeaguePrintRoom(const QString& pApppath, const QString& sFixtureSelectorString);

    // Persisted properties, by their names above.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // The current game's id (0 before a start).
    qint16 currentGameId() const;

signals:
    // A persisted property was set, for the host's property store.
    void propertyChanged(const QString& name);

private:
    void openGames(const QVariant& appPath, const QString& sql);
    void step(int by, QString& sResult);
    void showPrintRoom();
    template <typename T> void store(T& member, const T& value, const char* name);

    friend class gamesPrivate;
    std::unique_ptr<gamesPrivate> const d;
};

} // namespace kiv
