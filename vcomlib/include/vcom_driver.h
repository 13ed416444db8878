/* What the library relies on in the virtual serial port driver: the names under which the driver
   lists its ports, its private I/O controls and their request layouts. The library owns this
   contract; the driver (our stand-in), its tools and the tests build on it. Plain C: the driver
   is a C kernel module. */
#ifndef VCOM_DRIVER_H
#define VCOM_DRIVER_H

/* The hardware identifier of the driver's root-enumerated devices. */
#define VCOM_HARDWARE_ID "*vcomdevice"
/* The serial device map (HKEY_LOCAL_MACHINE) lists each port as "\Device\vcomDevice" + index,
   whose data is the port's COM name. */
#define SERIAL_DEVICE_MAP_KEY "HARDWARE\\DEVICEMAP\\SERIALCOMM"
#define VCOM_DEVICE_PREFIX "\\Device\\vcomDevice"
#define VCOM_DEVICE_NAME_PART "vcomDevice"
/* Every port's friendly name in the Ports class carries this, followed by "(COMn)". */
#define VCOM_FRIENDLY_NAME_PART "vcom Device"
/* Windows 9x: one key per port under HKEY_LOCAL_MACHINE, index in three digits, with the value
   "PORTNAME". */
#define WIN9X_PORT_KEY_FORMAT "Enum\\Root\\Ports\\Holvast_Virtual_COM%03d"
#define WIN9X_PORTNAME_VALUE "PORTNAME"

/* Device type 0x1B (serial port), buffered, any access: 0x1B0000 + 4 x function. */
#define VCOM_CTL_CODE(function) (0x1B0000u + 4u * (function))
#define IOCTL_VCOM_READ VCOM_CTL_CODE(0x801)
#define IOCTL_VCOM_WRITE VCOM_CTL_CODE(0x802)
#define IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT VCOM_CTL_CODE(0x803)
#define IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT VCOM_CTL_CODE(0x804)
#define IOCTL_VCOM_REG_EVENT VCOM_CTL_CODE(0x805)
#define IOCTL_VCOM_UNREG_EVENT VCOM_CTL_CODE(0x806)
#define IOCTL_VCOM_GET_WRITTEN_COUNT VCOM_CTL_CODE(0x807)
#define IOCTL_VCOM_GET_PARAM VCOM_CTL_CODE(0x808)
#define IOCTL_VCOM_REG_SET_EVENT VCOM_CTL_CODE(0x809)
#define IOCTL_VCOM_UNREG_SET_EVENT VCOM_CTL_CODE(0x80A)
#define IOCTL_VCOM_GET_SET_PARAM VCOM_CTL_CODE(0x80B)

/* Every request names the addressed port by its driver index (1 to 255), the number in its
   serial device map value "\Device\vcomDevice<index>". */
#define VCOM_MAX_PORTS 256
#define VCOM_DATA_HEADER 8       /* port number, length; data follows */
#define VCOM_EVENT_REQUEST 8     /* port number, event handle (or count in the reply) */
#define VCOM_GET_PARAM_SIZE 84   /* baud at 4, stop bits at 32, parity at 33, data bits at 34 */
#define VCOM_SET_PARAM_SIZE 28   /* see VCOM_SET_PARAM_* */
#define VCOM_QUEUE_SIZE 65536    /* bytes held in each direction of a port */

/* The 28-byte block of IOCTL_VCOM_GET_SET_PARAM, as this driver fills it (32-bit words). */
#define VCOM_SET_PARAM_BAUD 4
#define VCOM_SET_PARAM_LINE 8           /* stop bits, parity, data bits (bytes), open count (byte) */
#define VCOM_SET_PARAM_HANDSHAKE 12
#define VCOM_SET_PARAM_FLOW_REPLACE 16
#define VCOM_SET_PARAM_HELD_FOR_SERVER 20 /* bytes the COM side wrote, not yet read */
#define VCOM_SET_PARAM_HELD_FOR_COM 24    /* bytes written to the port, not yet read by the COM side */

#endif /* VCOM_DRIVER_H */
