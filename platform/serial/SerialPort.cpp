/*
 * Drives a serial device through QSerialPort, turning failures into MorvoError. Open checks the
 * settings text, opens and configures the device, and only then stores it in port_; Output,
 * InBufferCount and Input throw unless that has happened. Sending blocks until the bytes have
 * left, while both reading calls first collect what has arrived without waiting. Text is converted
 * to and from Windows-1252 at this boundary, so one character counts as one byte.
 */
#include "platform/serial/SerialPort.h"

#include <QSerialPort>
#include <QStringList>

#include "platform/sys/MorvoError.h"
#include "platform/sys/TextFile.h"

namespace morvo::serial {
namespace {

const QString kSource = QStringLiteral("SerialPort");

MorvoError portError(int number, const QString& text) { return MorvoError(number, kSource, text); }

struct LineSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits data = QSerialPort::Data8;
  QSerialPort::StopBits stop = QSerialPort::OneStop;
};

// Splits on commas and needs exactly four fields: "9600,N,8,1" gives 9600 baud, no parity, 8 data
// bits, 1 stop bit. Spaces around a field and the case of the parity letter don't matter.
LineSettings parseSettings(const QString& text) {
  const QStringList p = text.split(QLatin1Char(','));
  const MorvoError bad = portError(ERR_INVALID_PROPERTY, QStringLiteral("Invalid port settings: ") + text);
  if (p.size() != 4) throw bad;
  LineSettings s;
  bool ok = false;
  s.baud = p[0].trimmed().toInt(&ok);
  if (!ok || s.baud <= 0) throw bad;
  const QString parity = p[1].trimmed().toUpper();
  if (parity == QLatin1String("N")) s.parity = QSerialPort::NoParity;
  else if (parity == QLatin1String("E")) s.parity = QSerialPort::EvenParity;
  else if (parity == QLatin1String("O")) s.parity = QSerialPort::OddParity;
  else if (parity == QLatin1String("M")) s.parity = QSerialPort::MarkParity;
  else if (parity == QLatin1String("S")) s.parity = QSerialPort::SpaceParity;
  else throw bad;
  // No check of ok is needed here: a failed toInt yields 0, which lands in the default case.
  switch (p[2].trimmed().toInt(&ok)) {
    case 5: s.data = QSerialPort::Data5; break;
    case 6: s.data = QSerialPort::Data6; break;
    case 7: s.data = QSerialPort::Data7; break;
    case 8: s.data = QSerialPort::Data8; break;
    default: throw bad;
  }
  const QString stop = p[3].trimmed();
  if (stop == QLatin1String("1")) s.stop = QSerialPort::OneStop;
  else if (stop == QLatin1String("1.5")) s.stop = QSerialPort::OneAndHalfStop;
  else if (stop == QLatin1String("2")) s.stop = QSerialPort::TwoStop;
  else throw bad;
  return s;
}

}  // namespace

QString PortSystemName(const QString& portName) {
  const QString n = portName.trimmed();
  if (n.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
    bool ok = false;
    const int number = n.mid(3).toInt(&ok);
    // COM numbers start at 1 and ttyS numbers at 0, so "COM3" becomes "ttyS2". "COM0" or "COMX"
    // falls through and is returned trimmed but otherwise unchanged.
    if (ok && number >= 1) return QStringLiteral("ttyS%1").arg(number - 1);
  }
  return n;
}

SerialPort::SerialPort() = default;
SerialPort::~SerialPort() { Close(); }

void SerialPort::Open(const QString& portName, const QString& settings) {
  if (PortOpen()) throw portError(ERR_PORT_ALREADY_OPEN, QStringLiteral("Port already open: ") + name_);
  // Parsed before the device is touched, so bad settings never open it.
  const LineSettings s = parseSettings(settings);
  // Held locally until fully configured: a throw below destroys it and leaves port_, name_ and
  // settings_ as they were.
  auto port = std::make_unique<QSerialPort>();
  port->setPortName(PortSystemName(portName));
  if (portName.trimmed().isEmpty() || !port->open(QIODevice::ReadWrite))
    throw portError(ERR_PORT_INVALID, QStringLiteral("Invalid port: %1 (%2)").arg(portName, port->errorString()));
  if (!port->setBaudRate(s.baud) || !port->setParity(s.parity) || !port->setDataBits(s.data) ||
      !port->setStopBits(s.stop) || !port->setFlowControl(QSerialPort::NoFlowControl)) {
    // The reason is copied before close(), which can clear the error text.
    const QString reason = port->errorString();
    port->close();
    throw portError(ERR_INVALID_PROPERTY, QStringLiteral("Invalid port settings: %1 (%2)").arg(settings, reason));
  }
  port_ = std::move(port);
  name_ = portName;
  settings_ = settings;
}

// Can be called repeatedly or with no port open. name_ and settings_ keep their last values, so
// CommPort and Settings still answer afterwards.
void SerialPort::Close() {
  if (port_) port_->close();
  port_.reset();
}

bool SerialPort::PortOpen() const { return port_ && port_->isOpen(); }

void SerialPort::Output(const QString& text) {
  if (!PortOpen()) throw portError(ERR_PORT_NOT_OPEN, QStringLiteral("Operation valid only when the port is open"));
  const QByteArray bytes = sys::EncodeCp1252(text);
  if (port_->write(bytes) != bytes.size())
    throw portError(ERR_PORT_IO, QStringLiteral("Write error on %1 (%2)").arg(name_, port_->errorString()));
  // write() only queues the bytes. The 2000 ms limit applies to each wait, not to the whole text,
  // so a long text on a slow line may take longer as long as some bytes keep leaving.
  while (port_->bytesToWrite() > 0)
    if (!port_->waitForBytesWritten(2000))
      throw portError(ERR_PORT_IO, QStringLiteral("Write error on %1 (%2)").arg(name_, port_->errorString()));
}

// Takes what the device has sent into the port's buffer, without waiting.
void SerialPort::pull() {
  // A zero timeout returns false as soon as nothing new is there; the cap of 64 rounds keeps a
  // device that sends continuously from holding the caller here.
  for (int i = 0; i < 64 && port_->waitForReadyRead(0); ++i) {
  }
}

int SerialPort::InBufferCount() {
  if (!PortOpen()) throw portError(ERR_PORT_NOT_OPEN, QStringLiteral("Operation valid only when the port is open"));
  pull();
  return int(port_->bytesAvailable());
}

void SerialPort::setInputLen(int n) {
  if (n < 0) throw portError(ERR_INVALID_PROPERTY, QStringLiteral("Invalid InputLen: %1").arg(n));
  inputLen_ = n;
}

QString SerialPort::Input() {
  if (!PortOpen()) throw portError(ERR_PORT_NOT_OPEN, QStringLiteral("Operation valid only when the port is open"));
  pull();
  // With inputLen_ 4 and 10 bytes waiting, this takes 4 and leaves 6 for the next call; with 3
  // waiting it returns just those 3.
  const QByteArray bytes = inputLen_ > 0 ? port_->read(inputLen_) : port_->readAll();
  return sys::DecodeCp1252(bytes);
}

}  // namespace morvo::serial
