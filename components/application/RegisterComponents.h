#pragma once

/// Makes every component class known to the form loader. Call once at start-up.
void RegisterComponents();
