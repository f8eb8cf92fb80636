#pragma once

#include "platform/forms/Form.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Panel.h"
#include "platform/qt/Picture.h"
#include "platform/qt/PushButton.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"

// The widget this backend made for a form or control of the interface, for
// code that drives the toolkit itself: the tests, the benchmarks, the harnesses.
namespace qtforms {

inline FormWidget* qt(const forms::Form* form) { return form ? &FormWidget::of(*form) : nullptr; }
inline Label* qt(forms::Label* control) { return dynamic_cast<Label*>(control); }
inline Shape* qt(forms::Shape* control) { return dynamic_cast<Shape*>(control); }
inline SpeedButton* qt(forms::SpeedButton* control) { return dynamic_cast<SpeedButton*>(control); }
inline PushButton* qt(forms::PushButton* control) { return dynamic_cast<PushButton*>(control); }
inline Picture* qt(forms::Picture* control) { return dynamic_cast<Picture*>(control); }
inline ComboBox* qt(forms::ComboBox* control) { return dynamic_cast<ComboBox*>(control); }
inline ScrollBar* qt(forms::ScrollBar* control) { return dynamic_cast<ScrollBar*>(control); }
inline Memo* qt(forms::Memo* control) { return dynamic_cast<Memo*>(control); }
inline QWidget* qt(forms::Container* control) { return widgetOf(control); }
inline QWidget* qt(forms::Control* control) { return widgetOf(control); }

}  // namespace qtforms
