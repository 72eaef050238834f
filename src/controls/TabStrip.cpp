/*
 * Wraps a QTabBar in a widget that numbers its tabs from 1 and draws a raised frame below them. A
 * change of tab, by the user or through setSelectedItem, comes back from the bar as currentChanged
 * and leaves as Click. No layout manages the bar, so it is resized to its hint after a new tab, a
 * resize or a font change.
 */
#include "controls/TabStrip.h"
#include "controls/SSControlsDraw.h"
#include <QEvent>
#include <QPainter>
#include <QTabBar>

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setObjectName(QStringLiteral("tabs"));
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setUsesScrollButtons(false);
    connect(bar_, &QTabBar::currentChanged, this, [this](int) { emit Click(); });
}

void TabStrip::addTab(const QString& caption) {
    const QSignalBlocker quiet(bar_);  // the first tab selects itself without a Click
    bar_->addTab(caption);
    bar_->resize(bar_->sizeHint().width(), bar_->sizeHint().height());
}

int TabStrip::count() const { return bar_->count(); }
QString TabStrip::tabCaption(int index) const { return bar_->tabText(index - 1); }
int TabStrip::SelectedItem() const { return bar_->currentIndex() + 1; }

void TabStrip::setSelectedItem(int index) {
    if (index < 1 || index > bar_->count()) return;
    // The bar signals only a change, so choosing the current tab again has to raise Click here.
    if (bar_->currentIndex() == index - 1)
        emit Click();
    else
        bar_->setCurrentIndex(index - 1);
}

QRect TabStrip::ClientArea() const { return rect().adjusted(2, bar_->height() + 2, -2, -2); }
QRect TabStrip::tabRect(int index) const { return bar_->tabRect(index - 1).translated(bar_->pos()); }

void TabStrip::resizeEvent(QResizeEvent*) { bar_->resize(bar_->sizeHint().width(), bar_->sizeHint().height()); }

void TabStrip::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        bar_->setFont(font());
        bar_->resize(bar_->sizeHint());
    }
    QWidget::changeEvent(e);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = rect().adjusted(0, bar_->height() - 1, 0, 0);
    ss3d::DrawBevel(p, frame, 2, 1);
}
