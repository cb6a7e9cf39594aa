// One Qt widget per control kind, placed from the control's twips (15 twips to a pixel), and
// the mirror of the model's state onto it. The widgets never change themselves: every input
// goes to the model first (qt_host.cc), and what the model then holds is copied back here.
#ifndef FRELANE_PLATFORM_QT_CONTROL_WIDGETS_H_
#define FRELANE_PLATFORM_QT_CONTROL_WIDGETS_H_

#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/types.h"

namespace qtbind {

// Twips to pixels and back, at 96 dots to the inch.
QRect ToPixels(const forms::Rect& twips);
int ToTwips(int pixels);

// "&Save" as Qt shows a caption with its access key; `keep_mnemonic` false drops the marks.
QString CaptionText(const std::string& caption, bool keep_mnemonic);

// Names the widget for screen readers. An editable combo box's edit field, where a reader
// lands, carries the box's name: nameless, it would be heard as a bare "edit"; so does a
// combo box's drop-down list.
void SetAccessibleName(QWidget& widget, const QString& name);

// A new widget for a control, child of `parent`; nullptr for kinds without one (timers, menus).
QWidget* CreateControlWidget(forms::Control& control, QWidget* parent);

// Shows the widget while the control is visible and some of it lies within its container's
// area (the form's inside, or its frame's). A control placed wholly outside (a focus trap
// past the window's edge, the rows left unused below a window sized to those in use) is out
// of everybody's sight: its widget is hidden, so a screen reader is not offered it either.
void SyncWidgetVisibility(forms::Control& control, QWidget& widget);

// Copies the control's whole state (value, caption, list, selection, geometry, visibility,
// enabled, font, colours, picture) onto its widget. Widget signals are blocked meanwhile.
void SyncControlWidget(forms::Control& control, QWidget& widget);

}  // namespace qtbind

#endif  // FRELANE_PLATFORM_QT_CONTROL_WIDGETS_H_
