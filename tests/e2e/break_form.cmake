# Copies the definition with the window's OnCreate bound to a handler the window lacks.
file(READ ${IN} text)
string(REPLACE "OnCreate = FormCreate" "OnCreate = FormCreat" text "${text}")
file(WRITE ${OUT} "${text}")
