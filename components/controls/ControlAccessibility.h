#pragma once

/// Registers the accessibility interfaces of the custom-painted plain controls
/// (label, group box, radio group, spin edit). Their stock Qt parts (buttons, check
/// boxes, line edits, radio buttons) are served by Qt's own interfaces.
void InstallControlAccessibility();

class QString;
class QWidget;

/// The text a user sees naming `control`, which has no caption of its own: the
/// caption of the label just above it (in the same parent, overlapping it across),
/// else the caption of the group box it sits in; empty when neither is there.
QString SeenLabelFor(const QWidget* control);
