#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUdpSocket>

namespace kiv::test {

// A TCP server and a UDP socket on the loopback address, on one port the
// system chose, that count what reaches them: the connections made, the
// datagrams sent, and every byte of either, so that a test can tell that
// nothing (or nothing secret) got through. Runs on the event loop.
class LoopbackListener {
public:
    LoopbackListener();

    // Whether both could be bound (a few ports are tried for the UDP side).
    bool listening() const { return udp_.state() == QAbstractSocket::BoundState && tcp_.isListening(); }
    quint16 port() const { return tcp_.serverPort(); }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port()); }

    int connections() const { return connections_; }
    int datagrams() const { return datagrams_; }
    const QByteArray& received() const { return received_; }

private:
    QTcpServer tcp_;
    QUdpSocket udp_;
    int connections_ = 0;
    int datagrams_ = 0;
    QByteArray received_;
};

} // namespace kiv::test
