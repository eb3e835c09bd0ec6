# Paint benchmarks; filled in with the painter.
