#pragma once
// The serial-port control of a window that talks to a device (a cash register):
// a port opened by name with its "baud,parity,data,stop" settings, text sent with
// Output and read back with Input, InputLen characters at a time (0 = all).
// Texts travel as Windows-1252 bytes, control characters included.
#include <QString>
#include <memory>

class QSerialPort;

namespace morvo::serial {

// Error numbers of the control.
constexpr int ERR_INVALID_PROPERTY = 380;
constexpr int ERR_PORT_INVALID = 8002;
constexpr int ERR_PORT_ALREADY_OPEN = 8005;
constexpr int ERR_PORT_NOT_OPEN = 8018;
constexpr int ERR_PORT_IO = 8020;

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the port ("ttyS0", "/dev/ttyUSB0", "COM1" = the first serial port of the
  // machine) with settings such as "9600,N,8,1". Throws MorvoError.
  void Open(const QString& portName, const QString& settings = QStringLiteral("9600,N,8,1"));
  void Close();
  bool PortOpen() const;
  QString CommPort() const { return name_; }
  QString Settings() const { return settings_; }

  // Sends the text; throws when the port is not open or the bytes cannot leave.
  void Output(const QString& text);
  // Characters received and not read yet.
  int InBufferCount();
  int InputLen() const { return inputLen_; }
  void setInputLen(int n);
  // Takes up to InputLen waiting characters (all of them when InputLen is 0).
  QString Input();

 private:
  void pull();
  std::unique_ptr<QSerialPort> port_;
  QString name_;
  QString settings_;
  int inputLen_ = 0;
};

// The system name of a port as the settings give it: "COM1" -> "ttyS0".
QString PortSystemName(const QString& portName);

}  // namespace morvo::serial
