# Scene painter library; filled in with the painter.
