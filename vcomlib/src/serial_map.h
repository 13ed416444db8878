// Names of the serial device map and the Windows 9x virtual port keys.
#pragma once

#define SERIAL_DEVICE_MAP_KEY "HARDWARE\\DEVICEMAP\\SERIALCOMM"
// The driver's ports: "\Device\vcomDevice" + index in decimal.
#define VCOM_DEVICE_PREFIX "\\Device\\vcomDevice"
#define VCOM_DEVICE_NAME_PART "vcomDevice"
#define VCOM_FRIENDLY_NAME_PART "vcom Device"
// Windows 9x: one key per virtual port, index in three digits, value "PORTNAME".
#define WIN9X_PORT_KEY_FORMAT "Enum\\Root\\Ports\\Holvast_Virtual_COM%03d"
#define WIN9X_PORTNAME_VALUE "PORTNAME"
