#include "support/LoopbackListener.h"

#include <QNetworkDatagram>
#include <QTcpSocket>

namespace kiv::test {

LoopbackListener::LoopbackListener()
{
    // The TCP port a free one, the UDP socket on the same number; another
    // program may hold that UDP port, so a few are tried.
    for (int attempt = 0; attempt < 20 && !listening(); ++attempt) {
        tcp_.close();
        if (tcp_.listen(QHostAddress::LocalHost))
            udp_.bind(QHostAddress::LocalHost, tcp_.serverPort());
    }
    QObject::connect(&tcp_, &QTcpServer::newConnection, &tcp_, [this] {
        while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
            ++connections_;
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { received_ += socket->readAll(); });
        }
    });
    QObject::connect(&udp_, &QUdpSocket::readyRead, &udp_, [this] {
        while (udp_.hasPendingDatagrams()) {
            ++datagrams_;
            received_ += udp_.receiveDatagram().data();
        }
    });
}

} // namespace kiv::test
