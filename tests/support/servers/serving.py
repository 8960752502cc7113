"""TLS on a listening HTTP server, shared by the local HTTPS test servers."""
import ssl


def serve_https(server, cert, key):
    """Wraps the server's listening socket in TLS with the given certificate."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
