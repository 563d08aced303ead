#pragma once

// The private part of kivScrollbox, for the library and its tests only.
#include "common/kivScrollbox.h"

namespace kiv {

class kivScrollboxPrivate {
public:
    static kivScrollboxPrivate& of(kivScrollbox& control) { return *control.d; }
    static const kivScrollboxPrivate& of(const kivScrollbox& control) { return *control.d; }

    explicit kivScrollboxPrivate(kivScrollbox& control) : q(&control), rows_(1) {}

    // Where the parts of the scroll bar lie, as the last redraw placed them.
    struct Geometry {
        int rowHeight = 0;
        int margin = 5;         // the space right of the rows
        bool scrollBar = false; // arrows, track, thumb and page areas shown
        QRect upArrow;
        QRect downArrow;
        QRect track;
        QRect thumb;
        QRect pageUp;
        QRect pageDown;
        bool pageDownVisible = false;
    };

    // Layout state, for the tests.
    qint32 topItem() const { return topItem_; }
    int visibleRows() const { return visibleRows_; }
    const Geometry& geometryOfParts() const { return geometry_; }
    QRect rowRect(qint32 row) const;
    qint32 rowCount() const { return static_cast<qint32>(rows_.size()); }
    bool isHighlighted(qint32 row) const;
    QString rowToolTip(qint32 row) const;
    QFont rowFont(qint32 row) const;

    struct RowFont {
        float points = 10.0f;
        bool bold = true;
        bool italic = false;
    };
    struct Row {
        QString caption;
        QString key;
        QString toolTip;
        RowFont font;
        int level = 1;
    };
    enum class Direction { None, Up, Down };

    Row& row(qint32 number);
    const Row& row(qint32 number) const;
    void requireRow(qint32 number) const;
    // The row an empty list keeps: no caption, and neither the key nor the
    // tool tip of an item that is gone (the font stays).
    void emptyFirstRow();
    QFont fontOf(const RowFont& font) const;

    kivScrollbox* const q;
    std::vector<Row> rows_;
    // Highlighted row numbers; usually none or one, several after
    // highLightItem with pMulti.
    QList<qint32> highlighted_;
    qint32 selectedItem_ = -1;
    qint32 count_ = 0;
    qint32 topItem_ = 1;
    int visibleRows_ = 1;
    bool enabled_ = true; // the own enabled state as last applied
    Geometry geometry_;
    QSize laidOutSize_{-1, -1};
    // The arrow pictures, [up][pressed].
    QPixmap arrows_[2][2];
    // "Timer_scroll": the repeat of a held arrow.
    QTimer* scrollTimer_ = nullptr;
    Direction direction_ = Direction::None;
    bool upPressed_ = false;
    bool downPressed_ = false;
    qint32 pressedRow_ = 0;
    qint32 chosenByKey_ = 0; // the row the last Enter chose
};

} // namespace kiv
