#pragma once

/// Registers the accessibility interfaces of the custom-painted plain controls
/// (label, group box, radio group, spin edit). Their stock Qt parts (buttons, check
/// boxes, line edits, radio buttons) are served by Qt's own interfaces.
void InstallControlAccessibility();
