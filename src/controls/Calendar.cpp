/*
 * Adds single-day value access and separate fonts to QCalendarWidget. The title bar and the day
 * grid are Qt's internal child widgets, found by object name; when a lookup fails, the getter
 * returns the calendar's own font and the setter leaves that part alone. The font of the day names
 * travels in the header text format instead.
 */
#include "controls/Calendar.h"
#include <QTextCharFormat>

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent) {
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    connect(this, &QCalendarWidget::clicked, this, [this] { emit Click(); });
}

void Calendar::setValue(const QDate& date) {
    if (!date.isValid()) return;
    setSelectedDate(date);
    // Brings the month back into view even when the date was already selected and the user had
    // paged away.
    setCurrentPage(date.year(), date.month());
}

QWidget* Calendar::titleBar() const {
    return findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
}

QWidget* Calendar::dayGrid() const {
    return findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
}

QFont Calendar::TitleFont() const {
    const QWidget* bar = titleBar();
    return bar ? bar->font() : font();
}

void Calendar::setTitleFont(const QFont& f) {
    if (QWidget* bar = titleBar()) {
        bar->setFont(f);
        for (QWidget* child : bar->findChildren<QWidget*>()) child->setFont(f);
    }
}

QFont Calendar::DayFont() const {
    return headerTextFormat().font();
}

void Calendar::setDayFont(const QFont& f) {
    // Starting from the present format keeps its other properties, such as colours.
    QTextCharFormat names = headerTextFormat();
    names.setFont(f);
    setHeaderTextFormat(names);
}

QFont Calendar::GridFont() const {
    const QWidget* grid = dayGrid();
    return grid ? grid->font() : font();
}

void Calendar::setGridFont(const QFont& f) {
    if (QWidget* grid = dayGrid()) grid->setFont(f);
    // The day names keep their own font.
    setDayFont(DayFont());
}
