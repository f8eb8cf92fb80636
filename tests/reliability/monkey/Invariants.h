#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

// The rules the three windows keep whatever the pupil does, checked against
// the real widgets and the model's state after every event. Each check
// returns the first broken rule, or an empty text.
class Invariants {
public:
    // Takes the layout as the windows show it right after their creation.
    void capture();

    std::string afterEvent(bool handedOver);
    // Around one animation step: the captions a step may leave, and the step's own rules.
    void beforeTick();
    std::string afterTick();
    // The information window keeps its text, place and size from one opening to the next.
    void infoClosed();
    std::string infoOpened();

private:
    std::string model() const;
    std::string tree() const;
    std::string windows(bool handedOver) const;
    std::string notice();

    QHash<QString, QRect> boxes_;
    QHash<QString, QStringList> stacking_;
    QHash<QString, QRect> infoBoxes_;
    QRect infoPlace_;
    QStringList infoText_;
    bool noticeAtStart_ = false;
    bool noticeGone_ = false;
    bool leftStartRate_ = false;
    std::string nspintaBefore_, vlspostatoBefore_;
    static constexpr int closeWithin = 20;
    int eventsHandedOver_ = 0;
};
