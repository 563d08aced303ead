#pragma once

#include "../platform/KivExport.h"

#include <QPixmap>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QTimer;

namespace kiv {

class kivScrollboxPrivate;

class PropertyBag;

// The skinned list of named entries grouped by indentation levels: white
// rows on a dark background, the chosen row in orange, with its own arrows,
// track and thumb. Rows are a model painted by the control, so a list of a
// hundred thousand entries costs no more to draw than a list of ten; only
// the visible rows are painted.
//
// Item numbers count from 1. One row always exists, even when the list is
// empty (its caption, key and tool tip are then empty), so row numbers
// run from 1 to max(1, count()).
class KIV_EXPORT kivScrollbox : public QWidget {
    Q_OBJECT
    // Run-time state, not a design-time property.
    Q_PROPERTY(qint32 selectedItem READ selectedItem WRITE setSelectedItem DESIGNABLE false STORED false)
    // The persisted property "enabled", which is QWidget's own: a screen
    // designer shows and stores that one.
    Q_PROPERTY(bool Enabled READ Enabled WRITE setListEnabled NOTIFY propertyChanged DESIGNABLE false)

public:
    // The arrow pictures: 17 x 22, up or down, released or pressed.
    static QPixmap arrowPicture(bool up, bool pressed);

    explicit kivScrollbox(QWidget* parent = nullptr);
    ~kivScrollbox() override;

    // The selected item's number: -1 when created, 0 after clear(). Writing
    // it changes neither highlight nor scrolling. Held in 32 bits so that
    // every item of a long list can be selected.
    qint32 selectedItem() const;
    void setSelectedItem(qint32 item);
    // The key of row `pID`; ErrSubscriptOutOfRange for a number that names
    // no row.
    QVariant getKeyByID(qint32 pID) const;
    // Caption and key of the selected row; "" when there is no such row.
    QString getSelectedItemText() const;
    QString getSelectedItemKey() const;
    // The caption of the first item with that key; an empty variant when none.
    QVariant getItemByKey(const QString& pKey) const;
    // Select the first item whose key (`pKey` set) or caption, level prefix
    // included, equals `pString`; remove all highlight when none does.
    void selectItem(const QString& pString, bool pKey, bool pClick = true);
    void noHighlight();
    void clear();
    QString getFontName() const;
    QString getFontSize() const;
    qint32 getColumnWidth() const;
    QString scrollAbreviateText(const QString& sText) const;
    // Append an item. Levels 1 to 6 set indentation and font; any other
    // level takes the first row's weight and slant. Without `bRedraw` the
    // caller redraws once after adding many.
    void add(const QString& pKey, const QString& pName, int byLevel = 1, bool bRedraw = true);
    // Set an item's key and caption as given (no prefix; tool tip and font stay).
    void edit(qint32 pItem, const QString& pNewKey, const QString& pNewText);
    // Remove the first item with that key: later captions and keys move up
    // one row, while fonts, tool tips and highlight stay with the rows. A
    // list scrolled past its new end scrolls back so that its window is full.
    void remove(const QString& pKey);
    // Highlight row `Index` alone (or, with `pMulti`, in addition to others,
    // then nothing more), make it the selection and scroll it into view row
    // by row; -1 removes all highlight. With `pClick` raise Chosen.
    // ErrSubscriptOutOfRange for a number that names no row.
    void highLightItem(qint32 Index, bool pClick, bool pMulti = false);
    // Lay out the rows and the scroll bar for the current items and top item.
    void draw_items();
    qint32 count() const;
    // Scroll to the top and act as a click on row 1.
    QVariant selectFirstItem();
    // Whether clicks select: the widget's own enabled state, which
    // QWidget::setEnabled writes too. A disabled list still scrolls, and a
    // double click still raises CloseClicked.
    bool Enabled() const;
    void setListEnabled(bool enabled);

    // Persisted properties ("enabled").
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // The rectangle of row `row` (from 1) relative to the control; rows
    // outside the window lie above or below it.

    void pageUp();
    void pageDown();

    // 320 x 240 pixels, the default size of the titles' controls.
    QSize sizeHint() const override { return {320, 240}; }

signals:
    void Chosen(const QString& pKey);
    void CloseClicked(const QString& pKey);
    void propertyChanged(const QString& name);
    // The top item changed by one scroll step or a jump.
    void topItemChanged(qint32 topItem);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Arrows, Page Up, Page Down, Home and End move the highlight; Enter
    // chooses as a click, a second Enter as a double click.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class AccessibleList;
    friend class AccessibleListRow;
    // Place arrows and track and count the visible rows for the size.
    void layoutParts();
    void applyEnabled();
    // Hand a mouse event of a list disabled by its host to the handlers,
    // since Qt gives a disabled widget none; true when it was one.
    bool takeMouseWhileDisabled(QEvent* event);
    // The row under a point of the control, or 0.
    qint32 rowAt(QPoint position) const;
    void setTopItem(qint32 topItem);
    void rowClicked(qint32 number);
    // The scroll bar's arrows, as the mouse holds and releases them.
    void pressArrow(bool up);
    void releaseArrow();
    // One step of a held arrow; stops the repeat when no step is possible.
    void scrollStep();
    // The selected row the keys move from, or 0.
    qint32 keyboardRow() const;
    void chooseByKey(qint32 number);
    // Tell screen readers which row is selected now.
    void announceSelection(qint32 number);
    void paintFocusMark(QPainter& painter) const;

    friend class kivScrollboxPrivate;
    std::unique_ptr<kivScrollboxPrivate> const d;
};

} // namespace kiv
