# The desktop host: sound effects, sharing and links.
