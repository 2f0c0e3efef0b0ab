"""Shelf packing: tallest sprites first, left to right, a new shelf when a row is full."""


def pack(sizes, width, padding):
    """Positions (x, y) for sprites of the given (w, h) sizes, in input order, and the
    height used. Every sprite keeps `padding` pixels of empty border on each side."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i][0] + 2 * padding, sizes[i][1] + 2 * padding
        if w > width:
            raise ValueError("sprite %d is wider than the atlas" % i)
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[i] = (x + padding, y + padding)
        x += w
        shelf = max(shelf, h)
    return places, y + shelf
