# The main window's title, as the definition gives it; the scripts find the window by it.
title="What New in the ZCL for Zentrix and Morvane 2009"
