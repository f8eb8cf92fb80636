#pragma once

#include <QWidget>

namespace qtforms {

// A notice for screen readers alone: it draws nothing and takes no input; each
// announcement becomes its name and shows it afresh, which a reader speaks.
// While its window is hidden it only keeps the announcement, and speaks the last
// one kept a moment after the window shows, once a reader has presented the
// window and its focus.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
    QString lastAnnouncement() const { return accessibleName(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void speak();

    bool kept_ = false;
};

}  // namespace qtforms
