#pragma once

#include <QWidget>

namespace qtforms {

// A notice for screen readers alone: it draws nothing and takes no input; each
// announcement becomes its name and shows it afresh, which a reader speaks.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
    QString lastAnnouncement() const { return accessibleName(); }
};

}  // namespace qtforms
