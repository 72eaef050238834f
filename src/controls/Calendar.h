#pragma once
// A month calendar holding one selected day: Value (and its Day, Month and Year), the fonts of
// its title (month and year), of its day names and of its day grid, and Click when the user
// picks a day.
#include <QCalendarWidget>
#include <QDate>

class Calendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);

    QDate Value() const { return selectedDate(); }
    void setValue(const QDate& date);  // an invalid date changes nothing
    int Day() const { return Value().day(); }
    int Month() const { return Value().month(); }
    int Year() const { return Value().year(); }

    QFont TitleFont() const;
    void setTitleFont(const QFont& font);
    QFont DayFont() const;
    void setDayFont(const QFont& font);
    QFont GridFont() const;
    void setGridFont(const QFont& font);

signals:
    void Click();

private:
    QWidget* titleBar() const;
    QWidget* dayGrid() const;
};
