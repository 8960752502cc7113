"""TLS on a listening HTTP server, shared by the local HTTPS test servers."""
import ssl


def serve_https(server, cert, key, max_tls="1.3"):
    """Wraps the server's listening socket in TLS with the given certificate,
    speaking TLS up to version max_tls ("1.2" or "1.3")."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    context.maximum_version = ssl.TLSVersion.TLSv1_3 if max_tls == "1.3" else ssl.TLSVersion.TLSv1_2
    server.socket = context.wrap_socket(server.socket, server_side=True)
