# Painter and snapshot tests; filled in with the painter.
