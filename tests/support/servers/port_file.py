"""How the test servers tell the test that started them where they listen."""
import os


def announce(port_file, port):
    """Writes the port to port_file at once (through a renamed temporary
    file), so the test never reads a half-written number."""
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.rename(port_file + ".tmp", port_file)
