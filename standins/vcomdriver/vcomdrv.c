/* A small virtual serial port driver: one port per root device. The port opens as "\\.\COMn"
   (its "COM side"), and the private I/O controls of vcom_driver.h, sent on any of its ports,
   move data, events and line parameters between a serving program and the addressed port. */
#include <ntifs.h>
#include <ntddser.h>

#include "vcom_driver.h"

/* A byte queue in a fixed array. Keeping a count beside the head, rather than a tail, lets a full
   queue be told from an empty one. */
typedef struct {
  UCHAR data[VCOM_QUEUE_SIZE];
  ULONG head;
  ULONG count;
} RING;

/* The state of one port, kept in its device object's extension, so it lives exactly as long as
   that device. Bytes cross between the two sides through the two rings, and a request that cannot
   be met yet waits in its slot until the COM side reads or writes. */
typedef struct {
  PDEVICE_OBJECT self;
  /* The next device down the stack, which receives the plug and play and power requests. */
  PDEVICE_OBJECT lower;
  PDEVICE_OBJECT pdo;
  ULONG index;
  WCHAR deviceName[32];   /* \Device\vcomDevice<index> */
  WCHAR mapValueName[32]; /* the same, as the serial device map value name */
  WCHAR portName[16];     /* COMn */
  WCHAR linkName[32];     /* \DosDevices\COMn */
  BOOLEAN linked;
  /* Counts opens of this port's device, including those made by a program that only sends private
     controls. */
  ULONG openCount;
  RING toServer; /* written by the COM side, read with IOCTL_VCOM_READ */
  RING toCom;    /* written with IOCTL_VCOM_WRITE, read by the COM side */
  SERIAL_BAUD_RATE baud;
  SERIAL_LINE_CONTROL line;
  SERIAL_HANDFLOW handflow;
  SERIAL_CHARS chars;
  /* Stored and reported back only; reads on the COM side do not wait. */
  SERIAL_TIMEOUTS timeouts;
  /* Stored and reported back only, since waiting on the mask is refused. */
  ULONG waitMask;
  /* Both handles are this driver's own duplicates, so the port must close them when they are
     replaced or when it goes. */
  HANDLE dataEvent; /* signalled when the COM side writes */
  HANDLE setEvent;  /* signalled when the COM side changes its line settings */
  PIRP pendingRead;  /* IOCTL_VCOM_READ waiting for data */
  PIRP pendingWrite; /* IOCTL_VCOM_WRITE waiting for room */
} VCOM_PORT;

/* Guards the port table, and the rings, pending slots and event handles of the ports. Requests
   taken from a slot are completed after it is released. */
static KSPIN_LOCK g_lock;
/* Indexed by the port number that private controls carry in their first word. Slot 0 stays empty
   because AddDevice starts at 1. */
static VCOM_PORT* g_ports[VCOM_MAX_PORTS];
/* Shared by all ports. VcomRead tests only whether it is zero; the value is not used as a length
   of time. */
static ULONG g_readExtendTimeout;

/* ---- small helpers (no C runtime here) ---- */

static void CopyWide(WCHAR* to, const WCHAR* from) {
  while ((*to++ = *from++) != 0) {}
}

/* Digits come out lowest first and are then written in reverse: 120 is collected as 0, 2, 1. The
   do loop makes 0 produce one digit, and 12 places are enough for the 10 digits of a 32-bit
   number. */
static void AppendNumber(WCHAR* text, ULONG n) {
  WCHAR digits[12];
  int count = 0;
  while (*text) ++text;
  do {
    digits[count++] = (WCHAR)(L'0' + n % 10);
    n /= 10;
  } while (n);
  while (count) *text++ = digits[--count];
  *text = 0;
}

/* The size includes the terminator, as a REG_SZ value needs: "COM5" gives 10 bytes. */
static ULONG WideBytes(const WCHAR* text) {
  ULONG n = 0;
  while (text[n]) ++n;
  return (n + 1) * sizeof(WCHAR);
}

static ULONG RingFree(const RING* r) { return VCOM_QUEUE_SIZE - r->count; }

/* Stores what fits and returns that number, so a short count is how a caller learns of a full
   queue. The caller holds the lock. With queue size Q, head Q-2 and count 1, three bytes land at
   Q-1, 0 and 1. */
static ULONG RingPut(RING* r, const UCHAR* data, ULONG length) {
  ULONG i;
  if (length > RingFree(r)) length = RingFree(r);
  for (i = 0; i < length; ++i) r->data[(r->head + r->count + i) % VCOM_QUEUE_SIZE] = data[i];
  r->count += length;
  return length;
}

/* Takes the oldest bytes first and returns how many there were. From head Q-2 and count 4, taking
   three reads Q-2, Q-1 and 0, then leaves head 1 and count 1. */
static ULONG RingTake(RING* r, UCHAR* data, ULONG length) {
  ULONG i;
  if (length > r->count) length = r->count;
  for (i = 0; i < length; ++i) data[i] = r->data[(r->head + i) % VCOM_QUEUE_SIZE];
  r->head = (r->head + length) % VCOM_QUEUE_SIZE;
  r->count -= length;
  return length;
}

/* The request belongs to the I/O manager again after this, so callers must not touch it or its
   buffer. The status is returned as a value for that reason. */
static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

/* The caller must have checked that the buffer reaches four bytes past `offset`. */
static ULONG Word(const void* buffer, ULONG offset) { return *(const ULONG*)((const UCHAR*)buffer + offset); }

/* ---- pending requests ---- */

static VOID NTAPI CancelPending(PDEVICE_OBJECT device, PIRP irp) {
  KIRQL irql;
  ULONG i;
  /* The I/O manager calls a cancel routine with the cancel spin lock held, and the routine must
     release it at the level saved in the request. Doing so before taking g_lock avoids holding
     both. */
  IoReleaseCancelSpinLock(irp->CancelIrql);
  KeAcquireSpinLock(&g_lock, &irql);
  for (i = 0; i < VCOM_MAX_PORTS; ++i) {
    if (!g_ports[i]) continue;
    /* The slot must be emptied before the request is completed, or a later Serve would look at a
       request that no longer exists. */
    if (g_ports[i]->pendingRead == irp) g_ports[i]->pendingRead = NULL;
    if (g_ports[i]->pendingWrite == irp) g_ports[i]->pendingWrite = NULL;
  }
  KeReleaseSpinLock(&g_lock, irql);
  Complete(irp, STATUS_CANCELLED, 0);
}

/* Takes a pending request out of its slot unless its cancellation is already running. */
static PIRP Claim(PIRP* slot) {
  PIRP irp = *slot;
  /* Exchanging the cancel routine decides who owns the request. A non-null old routine means that
     this caller won and must complete it; null means that CancelPending is running and will
     complete it, so the slot is left for that routine to clear. */
  if (irp && IoSetCancelRoutine(irp, NULL) != NULL) {
    *slot = NULL;
    return irp;
  }
  return NULL;
}

/* Parks a request in an empty slot; the caller holds the lock. STATUS_PENDING is returned even if
   the request is cancelled here, because it has already been marked pending. */
static NTSTATUS Pend(PIRP* slot, PIRP irp) {
  IoMarkIrpPending(irp);
  *slot = irp;
  /* The slot is filled first, so a cancellation that starts right after this finds the request
     there once it gets the lock. */
  IoSetCancelRoutine(irp, CancelPending);
  /* A cancellation that came before the routine was set would have called nothing, so it is caught
     here. If the second exchange returns null, CancelPending has already started and completes the
     request instead. */
  if (irp->Cancel && IoSetCancelRoutine(irp, NULL) != NULL) {
    *slot = NULL;
    Complete(irp, STATUS_CANCELLED, 0);
  }
  return STATUS_PENDING;
}

/* Fills a read request from the data the COM side wrote; returns the transferred count. */
static ULONG FillRead(VCOM_PORT* port, PIRP irp) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  UCHAR* buffer = (UCHAR*)irp->AssociatedIrp.SystemBuffer;
  /* Callers must have refused output buffers shorter than the header, because this unsigned
     subtraction would wrap. */
  ULONG room = stack->Parameters.DeviceIoControl.OutputBufferLength - VCOM_DATA_HEADER;
  /* Input and output share one system buffer, so the wanted length is read from the header, which
     the data is placed after. */
  ULONG wanted = Word(buffer, 4);
  if (wanted < room) room = wanted;
  /* The count includes the header: with room for 100 bytes, 40 wanted and 25 queued, the result is
     the header size plus 25. */
  return VCOM_DATA_HEADER + RingTake(&port->toServer, buffer + VCOM_DATA_HEADER, room);
}

/* Unlike FillRead, the count returned covers the data alone, without the header. */
static ULONG StoreWrite(VCOM_PORT* port, PIRP irp) {
  UCHAR* buffer = (UCHAR*)irp->AssociatedIrp.SystemBuffer;
  return RingPut(&port->toCom, buffer + VCOM_DATA_HEADER, Word(buffer, 4));
}

static ULONG WriteLength(PIRP irp) { return Word(irp->AssociatedIrp.SystemBuffer, 4); }

static BOOLEAN WriteFits(VCOM_PORT* port, PIRP irp) {
  ULONG length = WriteLength(irp);
  /* A write longer than the whole queue could never fit, so it counts as fitting once the queue is
     empty. RingPut then stores one queueful, and the count returned shows the shorter length. */
  if (length > VCOM_QUEUE_SIZE) length = VCOM_QUEUE_SIZE;
  return RingFree(&port->toCom) >= length;
}

/* Completes what the latest change made possible; called with the lock held, completes after. */
typedef struct {
  PIRP irp;
  ULONG_PTR count;
} DONE;

/* Looks at one waiting request in each direction after a ring has changed. It moves the bytes
   under the lock but leaves completion to FinishServed, which the caller runs after releasing it. */
static void Serve(VCOM_PORT* port, DONE* read, DONE* write) {
  /* FinishServed tests these pointers, and a count is set only beside a request that was claimed. */
  read->irp = write->irp = NULL;
  if (port->pendingRead && port->toServer.count) {
    read->irp = Claim(&port->pendingRead);
    if (read->irp) read->count = FillRead(port, read->irp);
  }
  if (port->pendingWrite && WriteFits(port, port->pendingWrite)) {
    write->irp = Claim(&port->pendingWrite);
    if (write->irp) write->count = StoreWrite(port, write->irp);
  }
}

static void FinishServed(DONE* read, DONE* write) {
  if (read->irp) Complete(read->irp, STATUS_SUCCESS, read->count);
  if (write->irp) Complete(write->irp, STATUS_SUCCESS, write->count);
}

/* ---- events held for serving programs ---- */

/* Duplicates the requesting program's event handle into this process. The request is
   dispatched in the requester's context, so the current process id is the requester's (Wine
   reports it so too; its IoGetRequestorProcessId does not work). */
static NTSTATUS TakeEvent(HANDLE event, HANDLE* held) {
  OBJECT_ATTRIBUTES attributes;
  CLIENT_ID client;
  HANDLE process;
  NTSTATUS status;
  InitializeObjectAttributes(&attributes, NULL, 0, NULL, NULL);
  client.UniqueProcess = PsGetCurrentProcessId();
  client.UniqueThread = NULL;
  /* Opening the process and duplicating the handle need passive level, so this must not be called
     with the spin lock held. */
  status = ZwOpenProcess(&process, PROCESS_DUP_HANDLE, &attributes, &client);
  if (!NT_SUCCESS(status)) return status;
  /* The duplicate stays usable if the program closes its own handle. It carries only the right to
     change the event's state, which is what Signal needs. */
  status = ZwDuplicateObject(process, event, NtCurrentProcess(), held, EVENT_MODIFY_STATE, 0, 0);
  ZwClose(process);
  return status;
}

/* Accepts an empty slot and empties a filled one, so a second call does nothing. */
static void DropEvent(HANDLE* held) {
  if (*held) ZwClose(*held);
  *held = NULL;
}

/* Called outside the lock: setting an event is not done at raised level. */
static void Signal(HANDLE event) {
  if (event) ZwSetEvent(event, NULL);
}

/* ---- the private controls ---- */

static VCOM_PORT* AddressedPort(PIRP irp, ULONG minimumInput) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG index;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < minimumInput || minimumInput < 4) return NULL;
  index = Word(irp->AssociatedIrp.SystemBuffer, 0);
  return index < VCOM_MAX_PORTS ? g_ports[index] : NULL;
}

static NTSTATUS VcomRead(PIRP irp) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  KIRQL irql;
  VCOM_PORT* port;
  ULONG count;
  /* Tested before FillRead, which subtracts the header size from this length. */
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < VCOM_DATA_HEADER)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, VCOM_DATA_HEADER);
  if (!port) {
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
  }
  /* With a read-extend time-out set, a read waits for data instead of answering empty. */
  if (!port->toServer.count && g_readExtendTimeout && !port->pendingRead) {
    NTSTATUS status = Pend(&port->pendingRead, irp);
    KeReleaseSpinLock(&g_lock, irql);
    return status;
  }
  count = FillRead(port, irp);
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, count);
}

static NTSTATUS VcomWrite(PIRP irp) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  KIRQL irql;
  VCOM_PORT* port;
  ULONG count;
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, VCOM_DATA_HEADER);
  /* The port is tested first: a port was found only if the input holds a full header, so the
     subtraction cannot wrap and the length word can be read. */
  if (!port || stack->Parameters.DeviceIoControl.InputBufferLength - VCOM_DATA_HEADER < WriteLength(irp)) {
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, port ? STATUS_INVALID_PARAMETER : STATUS_NO_SUCH_DEVICE, 0);
  }
  /* A write that does not fit waits until the COM side has read enough. */
  if (!WriteFits(port, irp) && !port->pendingWrite) {
    NTSTATUS status = Pend(&port->pendingWrite, irp);
    KeReleaseSpinLock(&g_lock, irql);
    return status;
  }
  /* The COM side gets no signal here; it finds these bytes at its next read or through its queue
     status. */
  count = StoreWrite(port, irp);
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, count);
}

/* Registering and unregistering share one path: the slot is exchanged for a new handle or, when
   unregistering, for null. */
static NTSTATUS VcomEvent(PIRP irp, ULONG code) {
  KIRQL irql;
  VCOM_PORT* port;
  HANDLE taken = NULL, dropped = NULL;
  NTSTATUS status = STATUS_SUCCESS;
  HANDLE given;
  BOOLEAN data = code == IOCTL_VCOM_REG_EVENT || code == IOCTL_VCOM_UNREG_EVENT;
  BOOLEAN reg = code == IOCTL_VCOM_REG_EVENT || code == IOCTL_VCOM_REG_SET_EVENT;
  /* An unknown port is refused here, before a handle is duplicated for it. */
  if (!AddressedPort(irp, VCOM_EVENT_REQUEST)) return Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
  given = (HANDLE)(ULONG_PTR)Word(irp->AssociatedIrp.SystemBuffer, 4);
  if (reg) {
    status = TakeEvent(given, &taken);
    if (!NT_SUCCESS(status)) return Complete(irp, status, 0);
  }
  KeAcquireSpinLock(&g_lock, &irql);
  /* Looked up again because the port can be removed while the handle is being duplicated outside
     the lock. */
  port = AddressedPort(irp, VCOM_EVENT_REQUEST);
  if (port) {
    HANDLE* slot = data ? &port->dataEvent : &port->setEvent;
    dropped = *slot;
    *slot = taken;
    /* The port owns the handle now. If the port has gone, `taken` keeps it and the DropEvent below
       closes it, so it does not leak. */
    taken = NULL;
  }
  KeReleaseSpinLock(&g_lock, irql);
  DropEvent(&dropped);
  DropEvent(&taken);
  return Complete(irp, port ? STATUS_SUCCESS : STATUS_NO_SUCH_DEVICE, 0);
}

static NTSTATUS VcomWrittenCount(PIRP irp) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG* reply = (ULONG*)irp->AssociatedIrp.SystemBuffer;
  KIRQL irql;
  VCOM_PORT* port;
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < VCOM_EVENT_REQUEST)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, VCOM_EVENT_REQUEST);
  /* This is the number of bytes the COM side has not read yet, not a running total. It goes to
     offset 4, and the port number at offset 0 is returned unchanged. */
  if (port) reply[1] = port->toCom.count;
  KeReleaseSpinLock(&g_lock, irql);
  return port ? Complete(irp, STATUS_SUCCESS, VCOM_EVENT_REQUEST) : Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
}

static NTSTATUS VcomTimeout(PIRP irp, BOOLEAN set) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG* value = (ULONG*)irp->AssociatedIrp.SystemBuffer;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < 4 ||
      stack->Parameters.DeviceIoControl.OutputBufferLength < 4)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  /* Setting answers with the value just stored. Changing it to zero does not complete a read that
     is already waiting; that one still needs data, cancellation or removal of the port. */
  if (set) g_readExtendTimeout = *value;
  *value = g_readExtendTimeout;
  return Complete(irp, STATUS_SUCCESS, 4);
}

/* Both forms only report the settings. `size` selects the layout and is also the least length
   required of the input and of the output. */
static NTSTATUS VcomParam(PIRP irp, ULONG size) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  UCHAR* block = (UCHAR*)irp->AssociatedIrp.SystemBuffer;
  KIRQL irql;
  VCOM_PORT* port;
  ULONG i;
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < size)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, size);
  if (port) {
    /* Clearing starts at 4 to keep the port number. The rest must be cleared because it still
       holds the caller's input, and the fields below do not cover every byte. */
    for (i = 4; i < size; ++i) block[i] = 0;
    *(ULONG*)(block + 4) = port->baud.BaudRate;
    if (size == VCOM_GET_PARAM_SIZE) {
      *(SERIAL_HANDFLOW*)(block + 8) = port->handflow;
      block[32] = port->line.StopBits;
      block[33] = port->line.Parity;
      block[34] = port->line.WordLength;
    } else {
      block[VCOM_SET_PARAM_LINE] = port->line.StopBits;
      block[VCOM_SET_PARAM_LINE + 1] = port->line.Parity;
      block[VCOM_SET_PARAM_LINE + 2] = port->line.WordLength;
      /* Only the low 8 bits of the open count are reported. */
      block[VCOM_SET_PARAM_LINE + 3] = (UCHAR)port->openCount;
      *(ULONG*)(block + VCOM_SET_PARAM_HANDSHAKE) = port->handflow.ControlHandShake;
      *(ULONG*)(block + VCOM_SET_PARAM_FLOW_REPLACE) = port->handflow.FlowReplace;
      *(ULONG*)(block + VCOM_SET_PARAM_HELD_FOR_SERVER) = port->toServer.count;
      *(ULONG*)(block + VCOM_SET_PARAM_HELD_FOR_COM) = port->toCom.count;
    }
  }
  KeReleaseSpinLock(&g_lock, irql);
  return port ? Complete(irp, STATUS_SUCCESS, size) : Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
}

/* ---- the COM side: the standard serial controls a program uses on its port ---- */

static NTSTATUS CopyOut(PIRP irp, const void* data, ULONG size) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < size) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, data, size);
  return Complete(irp, STATUS_SUCCESS, size);
}

/* `data` must be a field of `port`, because its address decides whether the serving program is
   told. */
static NTSTATUS CopyIn(PIRP irp, void* data, ULONG size, VCOM_PORT* port) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  KIRQL irql;
  HANDLE event;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < size) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  RtlCopyMemory(data, irp->AssociatedIrp.SystemBuffer, size);
  /* Baud rate, line control and flow control raise the event, even if the new value equals the old
     one. Characters, time-outs and the wait mask do not. */
  event = (data == &port->baud || data == &port->line || data == &port->handflow) ? port->setEvent : NULL;
  KeReleaseSpinLock(&g_lock, irql);
  Signal(event);
  return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS SerialControl(VCOM_PORT* port, PIRP irp, ULONG code) {
  switch (code) {
    case IOCTL_SERIAL_GET_BAUD_RATE: return CopyOut(irp, &port->baud, sizeof(port->baud));
    case IOCTL_SERIAL_SET_BAUD_RATE: return CopyIn(irp, &port->baud, sizeof(port->baud), port);
    case IOCTL_SERIAL_GET_LINE_CONTROL: return CopyOut(irp, &port->line, sizeof(port->line));
    case IOCTL_SERIAL_SET_LINE_CONTROL: return CopyIn(irp, &port->line, sizeof(port->line), port);
    case IOCTL_SERIAL_GET_HANDFLOW: return CopyOut(irp, &port->handflow, sizeof(port->handflow));
    case IOCTL_SERIAL_SET_HANDFLOW: return CopyIn(irp, &port->handflow, sizeof(port->handflow), port);
    case IOCTL_SERIAL_GET_CHARS: return CopyOut(irp, &port->chars, sizeof(port->chars));
    case IOCTL_SERIAL_SET_CHARS: return CopyIn(irp, &port->chars, sizeof(port->chars), port);
    case IOCTL_SERIAL_GET_TIMEOUTS: return CopyOut(irp, &port->timeouts, sizeof(port->timeouts));
    case IOCTL_SERIAL_SET_TIMEOUTS: return CopyIn(irp, &port->timeouts, sizeof(port->timeouts), port);
    case IOCTL_SERIAL_GET_WAIT_MASK: return CopyOut(irp, &port->waitMask, sizeof(port->waitMask));
    case IOCTL_SERIAL_SET_WAIT_MASK: return CopyIn(irp, &port->waitMask, sizeof(port->waitMask), port);
    case IOCTL_SERIAL_GET_COMMSTATUS: {
      SERIAL_STATUS status;
      RtlZeroMemory(&status, sizeof(status));
      /* For the COM side the incoming queue is toCom, which the serving program fills. */
      status.AmountInInQueue = port->toCom.count;
      return CopyOut(irp, &status, sizeof(status));
    }
    case IOCTL_SERIAL_GET_MODEMSTATUS: {
      ULONG modem = 0x30; /* CTS and DSR on */
      return CopyOut(irp, &modem, sizeof(modem));
    }
    case IOCTL_SERIAL_WAIT_ON_MASK: return Complete(irp, STATUS_NOT_SUPPORTED, 0);
    /* Other controls succeed with no effect and no data returned, so a program that sets up its
       port in the usual way can go on. */
    default: return Complete(irp, STATUS_SUCCESS, 0); /* DTR, RTS, purge, queue size, ... */
  }
}

static NTSTATUS NTAPI DispatchControl(PDEVICE_OBJECT device, PIRP irp) {
  ULONG code = IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.IoControlCode;
  switch (code) {
    case IOCTL_VCOM_READ: return VcomRead(irp);
    case IOCTL_VCOM_WRITE: return VcomWrite(irp);
    case IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT: return VcomTimeout(irp, TRUE);
    case IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT: return VcomTimeout(irp, FALSE);
    case IOCTL_VCOM_REG_EVENT:
    case IOCTL_VCOM_UNREG_EVENT:
    case IOCTL_VCOM_REG_SET_EVENT:
    case IOCTL_VCOM_UNREG_SET_EVENT: return VcomEvent(irp, code);
    case IOCTL_VCOM_GET_WRITTEN_COUNT: return VcomWrittenCount(irp);
    case IOCTL_VCOM_GET_PARAM: return VcomParam(irp, VCOM_GET_PARAM_SIZE);
    case IOCTL_VCOM_GET_SET_PARAM: return VcomParam(irp, VCOM_SET_PARAM_SIZE);
    default: return SerialControl((VCOM_PORT*)device->DeviceExtension, irp, code);
  }
}

static NTSTATUS NTAPI DispatchCreateClose(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  KIRQL irql;
  KeAcquireSpinLock(&g_lock, &irql);
  /* Opening is never refused, so several handles can share a port. The count is tested before it
     is lowered because an unsigned zero would wrap. */
  if (IoGetCurrentIrpStackLocation(irp)->MajorFunction == IRP_MJ_CREATE)
    ++port->openCount;
  else if (port->openCount)
    --port->openCount;
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, 0);
}

/* The COM side reads what the serving program wrote, without waiting. */
static NTSTATUS NTAPI DispatchRead(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Read.Length;
  DONE read, write;
  KIRQL irql;
  ULONG count;
  KeAcquireSpinLock(&g_lock, &irql);
  /* Bytes are taken before Serve runs, so a waiting write sees the room just made. What that write
     adds is left for the next read, even if this one came back short. */
  count = RingTake(&port->toCom, (UCHAR*)irp->AssociatedIrp.SystemBuffer, length);
  Serve(port, &read, &write);
  KeReleaseSpinLock(&g_lock, irql);
  FinishServed(&read, &write);
  return Complete(irp, STATUS_SUCCESS, count);
}

static NTSTATUS NTAPI DispatchWrite(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Write.Length;
  DONE read, write;
  KIRQL irql;
  ULONG count;
  HANDLE event;
  KeAcquireSpinLock(&g_lock, &irql);
  /* A full queue shortens the count instead of making the program wait, and the request still
     succeeds. */
  count = RingPut(&port->toServer, (const UCHAR*)irp->AssociatedIrp.SystemBuffer, length);
  /* Copied under the lock for use after it. No event is raised when nothing was stored, but one is
     raised even if a waiting read then takes all the bytes. */
  event = count ? port->dataEvent : NULL;
  Serve(port, &read, &write);
  KeReleaseSpinLock(&g_lock, irql);
  FinishServed(&read, &write);
  Signal(event);
  return Complete(irp, STATUS_SUCCESS, count);
}

/* ---- plug and play ---- */

/* Reads the COM name the Ports class installer gave the device ("PortName"). */
static BOOLEAN ReadPortName(VCOM_PORT* port) {
  HANDLE key;
  UNICODE_STRING name;
  UCHAR buffer[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + 32];
  KEY_VALUE_PARTIAL_INFORMATION* value = (KEY_VALUE_PARTIAL_INFORMATION*)buffer;
  ULONG size, i, chars;
  NTSTATUS status = IoOpenDeviceRegistryKey(port->pdo, PLUGPLAY_REGKEY_DEVICE, KEY_READ, &key);
  if (!NT_SUCCESS(status)) return FALSE;
  RtlInitUnicodeString(&name, L"PortName");
  /* One character of the buffer is held back from the query. A value too long for the rest gives a
     status that NT_SUCCESS rejects, so the port stays without a name. */
  status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, sizeof(buffer) - sizeof(WCHAR), &size);
  ZwClose(key);
  if (!NT_SUCCESS(status) || value->Type != REG_SZ) return FALSE;
  chars = value->DataLength / sizeof(WCHAR);
  /* At most 15 characters are kept, leaving room for the terminator. It is written explicitly
     because registry text may lack one. */
  if (chars >= sizeof(port->portName) / sizeof(WCHAR)) chars = sizeof(port->portName) / sizeof(WCHAR) - 1;
  for (i = 0; i < chars; ++i) port->portName[i] = ((WCHAR*)value->Data)[i];
  port->portName[chars] = 0;
  return port->portName[0] != 0;
}

static void StartPort(VCOM_PORT* port) {
  UNICODE_STRING link, target;
  /* The flag keeps a device that is stopped and started again from creating its link twice.
     Without a name the port gets neither link nor map entry, though the start request still
     succeeds. */
  if (port->linked || !ReadPortName(port)) return;
  CopyWide(port->linkName, L"\\DosDevices\\");
  /* The prefix has 12 characters, so the name overwrites its terminator: "COM5" becomes
     \DosDevices\COM5. With a name of at most 15 characters, 28 of the 32 places are used. */
  CopyWide(port->linkName + 12, port->portName);
  RtlInitUnicodeString(&link, port->linkName);
  RtlInitUnicodeString(&target, port->deviceName);
  port->linked = NT_SUCCESS(IoCreateSymbolicLink(&link, &target));
  RtlWriteRegistryValue(RTL_REGISTRY_DEVICEMAP, L"SERIALCOMM", port->mapValueName, REG_SZ, port->portName,
                        WideBytes(port->portName));
}

/* Can run twice for one device, on surprise removal and again on removal. The flag limits the link
   deletion to the first time, and the result of the registry deletion is ignored. */
static void StopPort(VCOM_PORT* port) {
  UNICODE_STRING link;
  if (port->linked) {
    RtlInitUnicodeString(&link, port->linkName);
    IoDeleteSymbolicLink(&link);
    port->linked = FALSE;
  }
  RtlDeleteRegistryValue(RTL_REGISTRY_DEVICEMAP, L"SERIALCOMM", port->mapValueName);
}

static NTSTATUS ForwardPnp(VCOM_PORT* port, PIRP irp) {
  /* Hands this driver's own stack location to the lower device. No completion routine is set, so
     the request must not be touched after the call. */
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(port->lower, irp);
}

static NTSTATUS NTAPI DispatchPnp(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  NTSTATUS status;
  KIRQL irql;
  DONE read, write;
  switch (IoGetCurrentIrpStackLocation(irp)->MinorFunction) {
    case IRP_MN_START_DEVICE:
      StartPort(port);
      irp->IoStatus.Status = STATUS_SUCCESS;
      return ForwardPnp(port, irp);
    case IRP_MN_SURPRISE_REMOVAL:
      StopPort(port);
      irp->IoStatus.Status = STATUS_SUCCESS;
      return ForwardPnp(port, irp);
    case IRP_MN_REMOVE_DEVICE:
      /* Taking the COM name away first stops new opens by that name before the device goes. */
      StopPort(port);
      irp->IoStatus.Status = STATUS_SUCCESS;
      status = ForwardPnp(port, irp);
      KeAcquireSpinLock(&g_lock, &irql);
      /* From here AddressedPort no longer finds the port, so no new request can be parked and no
         new event stored. That is why the slots and handles are emptied after it. */
      g_ports[port->index] = NULL;
      read.irp = Claim(&port->pendingRead);
      write.irp = Claim(&port->pendingWrite);
      KeReleaseSpinLock(&g_lock, irql);
      /* These requests would otherwise stay unanswered, since nothing will serve the port again. */
      if (read.irp) Complete(read.irp, STATUS_DELETE_PENDING, 0);
      if (write.irp) Complete(write.irp, STATUS_DELETE_PENDING, 0);
      DropEvent(&port->dataEvent);
      DropEvent(&port->setEvent);
      IoDetachDevice(port->lower);
      /* Must come last because the port structure lies inside this device object. The status was
         saved earlier in a local variable. */
      IoDeleteDevice(device);
      return status;
    /* Stop and removal queries are agreed to without looking at the open count. */
    case IRP_MN_QUERY_REMOVE_DEVICE:
    case IRP_MN_CANCEL_REMOVE_DEVICE:
    case IRP_MN_QUERY_STOP_DEVICE:
    case IRP_MN_CANCEL_STOP_DEVICE:
    case IRP_MN_STOP_DEVICE:
      irp->IoStatus.Status = STATUS_SUCCESS;
      return ForwardPnp(port, irp);
    default:
      /* The status is passed down unchanged, so a request unknown here keeps the answer that the
         lower drivers give it. */
      return ForwardPnp(port, irp);
  }
}

static NTSTATUS NTAPI DispatchPower(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  /* Must be called while this driver's stack location is still the current one, so it comes before
     the skip. */
  PoStartNextPowerIrp(irp);
  IoSkipCurrentIrpStackLocation(irp);
  return PoCallDriver(port->lower, irp);
}

static NTSTATUS NTAPI AddDevice(PDRIVER_OBJECT driver, PDEVICE_OBJECT pdo) {
  WCHAR name[32];
  UNICODE_STRING deviceName;
  PDEVICE_OBJECT device;
  VCOM_PORT* port;
  KIRQL irql;
  ULONG index;
  NTSTATUS status;

  KeAcquireSpinLock(&g_lock, &irql);
  /* Takes the lowest free number from 1 up, so the number of a removed port is used again. */
  for (index = 1; index < VCOM_MAX_PORTS && g_ports[index]; ++index) {}
  /* IoCreateDevice cannot be called with a spin lock held. Marking the slot first keeps another
     AddDevice from choosing the same number meanwhile. */
  if (index < VCOM_MAX_PORTS) g_ports[index] = (VCOM_PORT*)1; /* reserved until created */
  KeReleaseSpinLock(&g_lock, irql);
  if (index >= VCOM_MAX_PORTS) return STATUS_INSUFFICIENT_RESOURCES;

  CopyWide(name, L"\\Device\\vcomDevice");
  AppendNumber(name, index);
  RtlInitUnicodeString(&deviceName, name);
  status = IoCreateDevice(driver, sizeof(VCOM_PORT), &deviceName, FILE_DEVICE_SERIAL_PORT, 0, FALSE, &device);
  if (!NT_SUCCESS(status)) {
    /* Gives the reserved number back for a later device. */
    g_ports[index] = NULL;
    return status;
  }
  port = (VCOM_PORT*)device->DeviceExtension;
  /* Empties the rings, slots, event handles and link flag at once; only values other than zero, or
     worth showing, are set below. */
  RtlZeroMemory(port, sizeof(*port));
  port->self = device;
  port->pdo = pdo;
  port->index = index;
  CopyWide(port->deviceName, name);
  CopyWide(port->mapValueName, name);
  port->baud.BaudRate = 9600;
  port->line.WordLength = 8;
  port->line.Parity = 0;   /* none */
  port->line.StopBits = 0; /* one */
  port->lower = IoAttachDeviceToDeviceStack(device, pdo);
  /* Makes the I/O manager pass read and write data in the system buffer, where DispatchRead and
     DispatchWrite expect it. */
  device->Flags |= DO_BUFFERED_IO;
  /* A device created in AddDevice must clear this flag itself, or attempts to open it are refused. */
  device->Flags &= ~DO_DEVICE_INITIALIZING;
  KeAcquireSpinLock(&g_lock, &irql);
  /* The real pointer is stored only once the structure is filled in. */
  g_ports[index] = port;
  KeReleaseSpinLock(&g_lock, irql);
  return STATUS_SUCCESS;
}

/* Nothing is left to free here, because each port releases its own resources on removal. The
   routine must still exist, as a driver without one cannot be unloaded. */
static VOID NTAPI DriverUnload(PDRIVER_OBJECT driver) {}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
  /* The lock must be ready before AddDevice or a dispatch routine can run. */
  KeInitializeSpinLock(&g_lock);
  driver->DriverExtension->AddDevice = AddDevice;
  driver->DriverUnload = DriverUnload;
  /* Request kinds not listed keep the I/O manager's default handler, which fails them as invalid. */
  driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreateClose;
  driver->MajorFunction[IRP_MJ_CLOSE] = DispatchCreateClose;
  driver->MajorFunction[IRP_MJ_READ] = DispatchRead;
  driver->MajorFunction[IRP_MJ_WRITE] = DispatchWrite;
  driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
  driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
  driver->MajorFunction[IRP_MJ_POWER] = DispatchPower;
  return STATUS_SUCCESS;
}
