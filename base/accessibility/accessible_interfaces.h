#pragma once
// What a screen reader is told of the program's own widgets where Qt's accessible interfaces
// say too little: a widget is marked here, and an interface of this library answers for it.
// Marks take effect for widgets whose interface has not been asked for yet, so a window marks
// its widgets as it builds them.

#include <QAccessible>

class QComboBox;
class QProgressBar;
class QToolButton;
class QTreeView;
class QWidget;

namespace zendrik::accessibility {

// The widget is read as that role (the main window as a frame, a resize handle as a separator);
// its name is its accessible name, or its title for a window.
void SetRole(QWidget* widget, QAccessible::Role role);

// The tree is read cell by cell: each cell its own column's text, its check box as the
// checked or mixed state, its expansion as a state and as the actions Expand and Collapse.
void ReadAsItemTree(QTreeView* tree);

// A tool button with a drop-down arrow beside its main part is read as a button whose first
// action presses it.
void ReadAsSplitButton(QToolButton* button);

// A drop-down list is named by its accessible name and valued by the entry it shows.
void ReadAsNamedCombo(QComboBox* combo);

// A value label (ValueLabel) is read with its caption; it marks itself.
void ReadAsValue(QWidget* label);

// While busy (a search or a command runs) the bar says so as the state "busy".
void SetBusy(QProgressBar* bar, bool busy);

// Installs the interfaces' factory once; every function above calls it.
void InstallFactory();

}  // namespace zendrik::accessibility
