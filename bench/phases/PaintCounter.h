#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Counts, for every widget of the application, the paint events it gets and
// the pixels they cover, from the moment it is installed.
class PaintCounter : public QObject {
public:
    struct Tally {
        long paints = 0;
        long long pixels = 0;
    };

    explicit PaintCounter(QObject* parent = nullptr);
    const QHash<QString, Tally>& tallies() const { return tallies_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, Tally> tallies_;
};
