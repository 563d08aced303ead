#include "common/kivScrollbox.h"

#include "common/AccessibleControls.h"
#include "common/OwnEnabled.h"
#include "common/PropertyBag.h"
#include "common/TitleManifest.h"
#include "common/kivNumbers.h"
#include "common/kivTextManipulation.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace kiv {
namespace {

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries placedControl{kivScrollbox::staticMetaObject};

const QColor kText(255, 255, 255);
const QColor kHighlight(255, 150, 32);
const QColor kBackground(64, 64, 64);
const QColor kTrack(128, 128, 128);
const QString kFace = QStringLiteral("Arial");

constexpr int kArrowWidth = 17;
constexpr int kArrowHeight = 22;
constexpr int kRowLeft = 3;
constexpr int kRoundness = 6;
// Rows are spaced 1.3 times their font's pixel height.
constexpr double kRowSpacing = 1.3;
constexpr int kRepeatMs = 70;

struct Level {
    int indent;
    bool bold;
    bool italic;
    float points;
};
// Levels 1 to 6 of add(): indentation by spaces, weight, slant and size.
constexpr Level kLevels[] = {{0, true, false, 10}, {0, false, false, 10}, {3, false, false, 10},
                             {5, false, true, 10}, {7, false, true, 10},  {13, false, false, 8}};
constexpr float kDefaultPoints = 10;

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{{"enabled", "Enabled", true}};
    return properties;
}

int roundToInt(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

} // namespace

QPixmap kivScrollbox::arrowPicture(bool up, bool pressed)
{
    QPixmap picture(kArrowWidth, kArrowHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTrack);
    painter.setBrush(pressed ? kHighlight : QColor(96, 96, 96));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kArrowWidth - 1, kArrowHeight - 1), 4, 4);
    const qreal shift = pressed ? 1 : 0;
    const qreal tip = up ? 7 : 15;
    const qreal base = up ? 15 : 7;
    QPainterPath triangle;
    triangle.moveTo(8.5 + shift, tip + shift);
    triangle.lineTo(3.5 + shift, base + shift);
    triangle.lineTo(13.5 + shift, base + shift);
    triangle.closeSubpath();
    painter.fillPath(triangle, kText);
    return picture;
}

kivScrollbox::kivScrollbox(QWidget* parent) : QWidget(parent), rows_(1), scrollTimer_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccessibleControls();
    // Tab reaches the list; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    rows_.front().font.points = kDefaultPoints * ScreenScale();
    for (bool up : {false, true}) {
        for (bool pressed : {false, true})
            arrows_[up][pressed] = arrowPicture(up, pressed);
    }
    scrollTimer_->setObjectName(QStringLiteral("Timer_scroll"));
    scrollTimer_->setInterval(kRepeatMs);
    connect(scrollTimer_, &QTimer::timeout, this, &kivScrollbox::scrollStep);
    // Rows and scroll bar have a place from the start, even before the
    // first resize event.
    draw_items();
}

kivScrollbox::~kivScrollbox()
{
    scrollTimer_->stop();
}

QVariant kivScrollbox::getKeyByID(qint32 pID) const
{
    requireRow(pID);
    return row(pID).key;
}

QString kivScrollbox::getSelectedItemText() const
{
    return selectedItem_ >= 1 && selectedItem_ <= rowCount() ? row(selectedItem_).caption : QString();
}

QString kivScrollbox::getSelectedItemKey() const
{
    return selectedItem_ >= 1 && selectedItem_ <= rowCount() ? row(selectedItem_).key : QString();
}

QVariant kivScrollbox::getItemByKey(const QString& pKey) const
{
    for (qint32 i = 1; i <= count_; ++i) {
        if (row(i).key == pKey)
            return row(i).caption;
    }
    return {};
}

void kivScrollbox::selectItem(const QString& pString, bool pKey, bool pClick)
{
    for (qint32 i = 1; i <= count_; ++i) {
        if ((pKey ? row(i).key : row(i).caption) == pString) {
            highLightItem(i, pClick, false);
            return;
        }
    }
    noHighlight();
}

void kivScrollbox::noHighlight()
{
    highLightItem(-1, false, false);
}

void kivScrollbox::clear()
{
    rows_.resize(1);
    emptyFirstRow();
    highlighted_.removeIf([](qint32 number) { return number > 1; });
    count_ = 0;
    selectedItem_ = 0;
    topItem_ = 1;
    draw_items();
}

QString kivScrollbox::getFontName() const
{
    return fontOf(rows_.front().font).family();
}

QString kivScrollbox::getFontSize() const
{
    return QString::number(rows_.front().font.points);
}

qint32 kivScrollbox::getColumnWidth() const
{
    return width() - geometry_.margin;
}

QString kivScrollbox::scrollAbreviateText(const QString& sText) const
{
    return AbbreviateText(sText, getColumnWidth(), getFontName(), roundToInt(rows_.front().font.points), false, false,
                          QStringLiteral("..."), true);
}

void kivScrollbox::add(const QString& pKey, const QString& pName, int byLevel, bool bRedraw)
{
    ++count_;
    const RowFont first = rows_.front().font;
    if (count_ > 1)
        rows_.emplace_back();
    highlighted_.removeOne(1);

    Row& added = rows_.back();
    added.caption = pName;
    added.toolTip = pName;
    added.key = pKey;
    added.level = byLevel;
    const float scale = ScreenScale();
    if (byLevel >= 1 && byLevel <= int(std::size(kLevels))) {
        const Level& level = kLevels[byLevel - 1];
        added.caption.prepend(QString(level.indent, QLatin1Char(' ')));
        added.font = {level.points * scale, level.bold, level.italic};
    } else {
        added.font = {kDefaultPoints * scale, first.bold, first.italic};
    }
    if (bRedraw)
        draw_items();
}

void kivScrollbox::edit(qint32 pItem, const QString& pNewKey, const QString& pNewText)
{
    requireRow(pItem);
    row(pItem).key = pNewKey;
    row(pItem).caption = pNewText;
    draw_items();
}

void kivScrollbox::remove(const QString& pKey)
{
    qint32 found = 0;
    for (qint32 i = 1; i <= count_ && !found; ++i) {
        if (row(i).key == pKey)
            found = i;
    }
    if (!found)
        return;
    for (qint32 i = found; i < rowCount(); ++i) {
        row(i).caption = std::move(row(i + 1).caption);
        row(i).key = std::move(row(i + 1).key);
    }
    if (rowCount() > 1) {
        highlighted_.removeOne(rowCount());
        rows_.pop_back();
    } else {
        emptyFirstRow();
        highLightItem(-1, false, false);
    }
    --count_;
    // Keep the top item in the range scrolling keeps it in: a list scrolled
    // past its new end would show empty rows, and once it no longer needs
    // scrolling, no arrows to bring its items back.
    const qint32 lastTop = std::max(1, count_ - visibleRows_ + 1);
    if (topItem_ > lastTop)
        setTopItem(lastTop);
    else
        draw_items();
}

void kivScrollbox::highLightItem(qint32 Index, bool pClick, bool pMulti)
{
    if (Index != -1)
        requireRow(Index);
    if (pMulti) {
        if (Index != -1 && !highlighted_.contains(Index))
            highlighted_.append(Index);
        update();
        return;
    }
    highlighted_.clear();
    if (Index != -1)
        highlighted_.append(Index);
    selectedItem_ = Index;
    update();
    if (Index == -1)
        return;
    announceSelection(Index);
    // A list sized while hidden has had no resize event yet: count the rows
    // that fit its size now, not the size it had at the last redraw.
    if (size() != laidOutSize_)
        draw_items();
    // One row at a time, each drawn: a long jump scrolls visibly.
    while (Index > topItem_ + visibleRows_ - 1)
        setTopItem(topItem_ + 1);
    while (Index < topItem_)
        setTopItem(topItem_ - 1);
    if (pClick)
        emit Chosen(row(Index).key);
}

void kivScrollbox::layoutParts()
{
    const int w = width();
    const int h = height();
    geometry_.upArrow = QRect(w - kArrowWidth, 0, kArrowWidth, kArrowHeight);
    geometry_.downArrow = QRect(w - kArrowWidth, h - kArrowHeight, kArrowWidth, kArrowHeight);
    geometry_.track = QRect(w - kArrowWidth, kArrowHeight, kArrowWidth, std::max(0, h - 2 * kArrowHeight));
    const double rowPixels = rows_.front().font.points * logicalDpiY() / 72.0 * kRowSpacing;
    // A window too small for one row still shows one.
    visibleRows_ = std::max(1, int(std::floor(h / rowPixels)));
    laidOutSize_ = size();
}

void kivScrollbox::draw_items()
{
    // A widget that was never shown gets no resize events; its size is
    // still the one to lay out.
    if (size() != laidOutSize_)
        layoutParts();
    const qint32 n = count_;
    const int r = visibleRows_;
    Geometry& g = geometry_;
    g.scrollBar = r < n;
    g.margin = g.scrollBar ? kArrowWidth + 5 : 5;
    g.rowHeight = std::max(1, roundToInt(double(height()) / r));

    const int trackHeight = g.track.height();
    int thumbHeight = trackHeight;
    if (n >= 1)
        thumbHeight = std::min(trackHeight, roundToInt(double(trackHeight) * r / n));
    int thumbTop = g.track.top();
    if (n - r >= 1)
        thumbTop = roundToInt(double(topItem_ - 1) / (n - r) * (trackHeight - thumbHeight) + g.track.top());
    g.thumb = QRect(g.track.left(), thumbTop, g.track.width(), thumbHeight);
    g.pageUp = QRect(g.track.left(), g.track.top(), g.track.width(), thumbTop - g.track.top());
    const int pageDownHeight = trackHeight - g.pageUp.height() - thumbHeight;
    g.pageDownVisible = pageDownHeight >= 0;
    g.pageDown = QRect(g.track.left(), thumbTop + thumbHeight, g.track.width(), g.pageDownVisible ? pageDownHeight : 0);
    update();
}

QVariant kivScrollbox::selectFirstItem()
{
    setTopItem(1);
    rowClicked(1);
    return {};
}

bool kivScrollbox::Enabled() const
{
    return OwnEnabled(*this);
}

void kivScrollbox::setListEnabled(bool enabled)
{
    WriteOwnEnabled(*this, enabled, enabled_, [this] { applyEnabled(); });
}

void kivScrollbox::applyEnabled()
{
    enabled_ = OwnEnabled(*this);
    emit propertyChanged(QStringLiteral("enabled"));
}

void kivScrollbox::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void kivScrollbox::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

QRect kivScrollbox::rowRect(qint32 number) const
{
    const int h = geometry_.rowHeight;
    return QRect(kRowLeft, h * (number - topItem_), width() - geometry_.margin, h);
}

bool kivScrollbox::isHighlighted(qint32 number) const
{
    return highlighted_.contains(number);
}

QString kivScrollbox::rowToolTip(qint32 number) const
{
    requireRow(number);
    return row(number).toolTip;
}

QFont kivScrollbox::rowFont(qint32 number) const
{
    requireRow(number);
    return fontOf(row(number).font);
}

void kivScrollbox::pressArrow(bool up)
{
    (up ? upPressed_ : downPressed_) = true;
    direction_ = up ? Direction::Up : Direction::Down;
    update(up ? geometry_.upArrow : geometry_.downArrow);
    scrollStep();
    scrollTimer_->start();
}

void kivScrollbox::releaseArrow()
{
    upPressed_ = downPressed_ = false;
    update(geometry_.upArrow.united(geometry_.downArrow));
    scrollTimer_->stop();
}

void kivScrollbox::scrollStep()
{
    if (direction_ == Direction::Down && topItem_ + visibleRows_ < rowCount() + 1)
        setTopItem(topItem_ + 1);
    else if (direction_ == Direction::Up && topItem_ > 1)
        setTopItem(topItem_ - 1);
    else
        scrollTimer_->stop();
}

void kivScrollbox::pageUp()
{
    setTopItem(std::max(1, topItem_ - visibleRows_ + 1));
}

void kivScrollbox::pageDown()
{
    qint32 top = topItem_ + visibleRows_ - 1;
    if (top > count_ - visibleRows_)
        top = count_ - visibleRows_ + 1;
    // The page areas only show when the list is longer than the window, so
    // the clamp never goes above the first item; guard it for callers.
    setTopItem(std::max(1, top));
}

bool kivScrollbox::event(QEvent* event)
{
    if (takeMouseWhileDisabled(event))
        return true;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const qint32 number = rowAt(help->pos());
        if (number && !row(number).toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), row(number).toolTip, this, rowRect(number));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool kivScrollbox::takeMouseWhileDisabled(QEvent* event)
{
    // A list inside a disabled window takes no mouse at all.
    if (enabled_ || (parentWidget() && !parentWidget()->isEnabled()))
        return false;
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: mousePressEvent(mouse()); return true;
    case QEvent::MouseButtonRelease: mouseReleaseEvent(mouse()); return true;
    case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(mouse()); return true;
    default: return false;
    }
}

void kivScrollbox::changeEvent(QEvent* event)
{
    if (IsOwnEnabledChange(*this, *event, enabled_))
        applyEnabled();
    QWidget::changeEvent(event);
}

void kivScrollbox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    const Geometry& g = geometry_;
    const qint32 last = std::min<qint32>(rowCount(), topItem_ + height() / g.rowHeight + 1);
    painter.setPen(kText);
    for (qint32 number = topItem_; number <= last; ++number) {
        const QRect rect = rowRect(number);
        if (!rect.intersects(event->rect()))
            continue;
        if (highlighted_.contains(number))
            painter.fillRect(rect, kHighlight);
        painter.setFont(fontOf(row(number).font));
        painter.setClipRect(rect);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, row(number).caption);
        painter.setClipping(false);
    }
    if (hasFocus())
        paintFocusMark(painter);
    if (!g.scrollBar)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTrack);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(QRectF(g.track).adjusted(0.5, 0.5, -0.5, -0.5), kRoundness, kRoundness);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(QRectF(g.thumb).adjusted(0.5, 0.5, -0.5, -0.5), kRoundness, kRoundness);
    painter.drawPixmap(g.upArrow.topLeft(), arrows_[true][upPressed_]);
    painter.drawPixmap(g.downArrow.topLeft(), arrows_[false][downPressed_]);
}

void kivScrollbox::paintFocusMark(QPainter& painter) const
{
    // Around the row the keys move, or around the rows when none is chosen.
    const qint32 current = keyboardRow();
    const QRect rows(kRowLeft, 0, width() - geometry_.margin, height());
    const QRect mark = (current ? rowRect(current) : rows).adjusted(1, 1, -1, -1);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(mark);
}

qint32 kivScrollbox::keyboardRow() const
{
    return selectedItem_ >= 1 && selectedItem_ <= count_ ? selectedItem_ : 0;
}

void kivScrollbox::announceSelection(qint32 number)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(number - 1);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(number - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

void kivScrollbox::keyPressEvent(QKeyEvent* event)
{
    if (!count_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qint32 current = keyboardRow();
    const qint32 page = std::max(1, visibleRows_);
    qint32 target = 0;
    switch (event->key()) {
    case Qt::Key_Up: target = current ? current - 1 : topItem_; break;
    case Qt::Key_Down: target = current ? current + 1 : topItem_; break;
    case Qt::Key_PageUp: target = current ? current - page : topItem_; break;
    case Qt::Key_PageDown: target = current ? current + page : topItem_; break;
    case Qt::Key_Home: target = 1; break;
    case Qt::Key_End: target = count_; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: chooseByKey(current ? current : topItem_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    chosenByKey_ = 0;
    highLightItem(std::clamp<qint32>(target, 1, count_), false);
}

void kivScrollbox::chooseByKey(qint32 number)
{
    // The first Enter chooses the row as a click does; a second one on the
    // same row is the double click, which may close the list's window.
    const bool second = std::exchange(chosenByKey_, number) == number;
    const QPointer<kivScrollbox> alive(this);
    rowClicked(number);
    if (second && alive)
        emit CloseClicked(getSelectedItemKey());
}

void kivScrollbox::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void kivScrollbox::focusOutEvent(QFocusEvent* event)
{
    chosenByKey_ = 0;
    update();
    QWidget::focusOutEvent(event);
}

void kivScrollbox::resizeEvent(QResizeEvent*)
{
    draw_items();
}

void kivScrollbox::mousePressEvent(QMouseEvent* event)
{
    pressedRow_ = 0;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const Geometry& g = geometry_;
    if (g.scrollBar) {
        if (g.upArrow.contains(at) || g.downArrow.contains(at)) {
            pressArrow(g.upArrow.contains(at));
            return;
        }
        if (g.pageUp.contains(at)) {
            pageUp();
            return;
        }
        if (g.pageDownVisible && g.pageDown.contains(at)) {
            pageDown();
            return;
        }
        if (g.track.contains(at))
            return;
    }
    pressedRow_ = rowAt(at);
}

void kivScrollbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (upPressed_ || downPressed_) {
        releaseArrow();
        return;
    }
    const qint32 pressed = std::exchange(pressedRow_, 0);
    if (pressed && rowAt(event->position().toPoint()) == pressed)
        rowClicked(pressed);
}

void kivScrollbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click on the scroll bar still steps.
    mousePressEvent(event);
    const qint32 number = std::exchange(pressedRow_, 0);
    if (!number)
        return;
    // A Chosen handler may delete the list (a window closing on a choice).
    const QPointer<kivScrollbox> alive(this);
    rowClicked(number);
    if (alive)
        emit CloseClicked(getSelectedItemKey());
}

kivScrollbox::Row& kivScrollbox::row(qint32 number)
{
    return rows_[std::size_t(number - 1)];
}

const kivScrollbox::Row& kivScrollbox::row(qint32 number) const
{
    return rows_[std::size_t(number - 1)];
}

void kivScrollbox::requireRow(qint32 number) const
{
    if (number < 1 || number > rowCount())
        throw KivError::standard(ErrSubscriptOutOfRange);
}

qint32 kivScrollbox::rowAt(QPoint position) const
{
    const int h = geometry_.rowHeight;
    if (position.y() < 0 || position.y() >= height() || position.x() < kRowLeft ||
        position.x() >= kRowLeft + getColumnWidth())
        return 0;
    const qint32 number = topItem_ + position.y() / h;
    return number <= rowCount() ? number : 0;
}

void kivScrollbox::emptyFirstRow()
{
    Row& first = rows_.front();
    first.caption.clear();
    first.key.clear();
    first.toolTip.clear();
}

void kivScrollbox::setTopItem(qint32 topItem)
{
    topItem_ = topItem;
    draw_items();
    emit topItemChanged(topItem_);
}

void kivScrollbox::rowClicked(qint32 number)
{
    if (enabled_)
        highLightItem(number, true, false);
}

QFont kivScrollbox::fontOf(const RowFont& font) const
{
    QFont result(kFace);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

} // namespace kiv
