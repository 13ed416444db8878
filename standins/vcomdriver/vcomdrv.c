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

typedef struct {
  PDEVICE_OBJECT self;
  PDEVICE_OBJECT lower;
  PDEVICE_OBJECT pdo;
  ULONG index;
  WCHAR deviceName[32];   /* \Device\vcomDevice<index> */
  WCHAR mapValueName[32]; /* the same, as the serial device map value name */
  WCHAR portName[16];     /* COMn */
  WCHAR linkName[32];     /* \DosDevices\COMn */
  BOOLEAN linked;
  PFILE_OBJECT owner;         /* the one handle open on the port, as on a serial port */
  ULONG readExtendTimeout;    /* set through the owner's handle: how long its empty reads wait */
  RING toServer; /* written by the COM side, read with IOCTL_VCOM_READ */
  RING toCom;    /* written with IOCTL_VCOM_WRITE, read by the COM side */
  SERIAL_BAUD_RATE baud;
  SERIAL_LINE_CONTROL line;
  SERIAL_HANDFLOW handflow;
  SERIAL_CHARS chars;
  SERIAL_TIMEOUTS timeouts;
  ULONG waitMask;
  PKEVENT dataEvent; /* signalled when the COM side writes */
  PKEVENT setEvent;  /* signalled when the COM side changes its line settings */
  LIST_ENTRY reads;  /* IOCTL_VCOM_READ waiting for data (one at the most) */
  LIST_ENTRY writes; /* IOCTL_VCOM_WRITE waiting for room, in the order they came */
  LONGLONG readDeadline; /* system time at which the waiting read answers empty; 0: never */
} VCOM_PORT;

/* A read-extend time-out in milliseconds; this value waits without a limit. */
#define VCOM_WAIT_FOREVER 0xFFFFFFFFu

static KSPIN_LOCK g_lock;
static VCOM_PORT* g_ports[VCOM_MAX_PORTS]; /* ports that serve requests */
static BOOLEAN g_indexTaken[VCOM_MAX_PORTS]; /* indexes of ports being added, serving or being removed */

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


/* ---- waiting requests ---- */

/* A waiting request sits in one of its port's queues through Tail.Overlay.ListEntry. Whoever
   takes it out leaves the entry linked to itself, so that a cancel routine that runs late
   unlinks nothing else. */
static void Unlink(PIRP irp) {
  RemoveEntryList(&irp->Tail.Overlay.ListEntry);
  InitializeListHead(&irp->Tail.Overlay.ListEntry);
}

static VOID NTAPI CancelWaiting(PDEVICE_OBJECT device, PIRP irp) {
  KIRQL irql;
  IoReleaseCancelSpinLock(irp->CancelIrql);
  KeAcquireSpinLock(&g_lock, &irql);
  Unlink(irp);
  KeReleaseSpinLock(&g_lock, irql);
  Complete(irp, STATUS_CANCELLED, 0);
}

/* Queues a request to wait; called with the lock held. False when it was cancelled already:
   the caller then completes it as cancelled once the lock is released. */
static BOOLEAN Wait(LIST_ENTRY* queue, PIRP irp) {
  IoMarkIrpPending(irp);
  InsertTailList(queue, &irp->Tail.Overlay.ListEntry);
  IoSetCancelRoutine(irp, CancelWaiting);
  if (irp->Cancel && IoSetCancelRoutine(irp, NULL) != NULL) {
    Unlink(irp);
    return FALSE;
  }
  return TRUE;
}

/* Takes a waiting request out of its queue unless its cancellation already runs (its cancel
   routine then completes it). */
static BOOLEAN Claim(PIRP irp) {
  if (IoSetCancelRoutine(irp, NULL) == NULL) return FALSE;
  Unlink(irp);
  return TRUE;
}

static PIRP QueuedIrp(LIST_ENTRY* entry) { return CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry); }

/* Requests finished with the lock held are completed after it is released. */
static void Finish(PIRP irp, NTSTATUS status, ULONG_PTR information, LIST_ENTRY* done) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  InsertTailList(done, &irp->Tail.Overlay.ListEntry);
}

static void CompleteFinished(LIST_ENTRY* done) {
  while (!IsListEmpty(done)) IoCompleteRequest(QueuedIrp(RemoveHeadList(done)), IO_NO_INCREMENT);
}

/* Finishes the waiting requests that `file` sent (all of them for NULL) with `status`. One whose
   cancellation runs is unlinked all the same: its queue may be gone when its cancel routine runs. */
static void Release(LIST_ENTRY* queue, PFILE_OBJECT file, NTSTATUS status, LIST_ENTRY* done) {
  LIST_ENTRY* entry = queue->Flink;
  while (entry != queue) {
    PIRP irp = QueuedIrp(entry);
    entry = entry->Flink;
    if (file && IoGetCurrentIrpStackLocation(irp)->FileObject != file) continue;
    if (Claim(irp)) Finish(irp, status, 0, done);
    else Unlink(irp);
  }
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

/* Finishes what the latest change made possible: the waiting read once data is held, and the
   waiting writes, first come first, while they fit. Called with the lock held. */
static void Serve(VCOM_PORT* port, LIST_ENTRY* done) {
  LIST_ENTRY* entry;
  if (port->toServer.count && !IsListEmpty(&port->reads)) {
    PIRP irp = QueuedIrp(port->reads.Flink);
    if (Claim(irp)) Finish(irp, STATUS_SUCCESS, FillRead(port, irp), done);
  }
  entry = port->writes.Flink;
  while (entry != &port->writes) {
    PIRP irp = QueuedIrp(entry);
    entry = entry->Flink;
    if (!WriteFits(port, irp)) break;
    if (Claim(irp)) Finish(irp, STATUS_SUCCESS, StoreWrite(port, irp), done);
  }
}

/* ---- the read-extend time-out: a thread answers the waiting reads whose time is up ---- */

static KEVENT g_clockWake; /* a read began to wait with a limit, or the driver unloads */
static HANDLE g_clockThread;
static BOOLEAN g_unloading;

static LONGLONG Now(void) {
  LARGE_INTEGER now;
  KeQuerySystemTime(&now);
  return now.QuadPart;
}

/* Answers the reads whose time is up with the header alone; returns the next deadline (0: none). */
static LONGLONG AnswerExpiredReads(LONGLONG now) {
  LONGLONG next = 0;
  ULONG i;
  for (i = 1; i < VCOM_MAX_PORTS; ++i) {
    LIST_ENTRY done;
    KIRQL irql;
    VCOM_PORT* port;
    InitializeListHead(&done);
    KeAcquireSpinLock(&g_lock, &irql);
    port = g_ports[i];
    if (port && port->readDeadline && !IsListEmpty(&port->reads)) {
      PIRP irp = QueuedIrp(port->reads.Flink);
      if (port->readDeadline > now) {
        if (!next || port->readDeadline < next) next = port->readDeadline;
      } else if (Claim(irp)) {
        Finish(irp, STATUS_SUCCESS, FillRead(port, irp), &done);
      }
    }
    KeReleaseSpinLock(&g_lock, irql);
    CompleteFinished(&done);
  }
  return next;
}

static VOID NTAPI ReadClock(PVOID unused) {
  while (!g_unloading) {
    LONGLONG now = Now();
    LONGLONG next = AnswerExpiredReads(now);
    LARGE_INTEGER wait;
    wait.QuadPart = now - next; /* relative: negative */
    KeWaitForSingleObject(&g_clockWake, Executive, KernelMode, FALSE, next ? &wait : NULL);
  }
  PsTerminateSystemThread(STATUS_SUCCESS);
}

/* ---- events held for serving programs ---- */

/* The kernel's event type. The DDK headers declare the exported variable as a dllimport of
   POBJECT_TYPE*, so the name already reads the variable's value: the type itself. */
static POBJECT_TYPE EventObjectType(void) { return (POBJECT_TYPE)ExEventObjectType; }

/* Takes a reference on the requesting program's event. The request is dispatched in the
   requester's context, so the current process id is the requester's (Wine reports it so too;
   its IoGetRequestorProcessId does not work): the handle is duplicated from there, and only an
   event is accepted. */
static NTSTATUS TakeEvent(HANDLE given, PKEVENT* event) {
  OBJECT_ATTRIBUTES attributes;
  CLIENT_ID client;
  HANDLE process, held;
  NTSTATUS status;
  InitializeObjectAttributes(&attributes, NULL, 0, NULL, NULL);
  client.UniqueProcess = PsGetCurrentProcessId();
  client.UniqueThread = NULL;
  status = ZwOpenProcess(&process, PROCESS_DUP_HANDLE, &attributes, &client);
  if (!NT_SUCCESS(status)) return status;
  status = ZwDuplicateObject(process, given, NtCurrentProcess(), &held, EVENT_MODIFY_STATE, 0, 0);
  ZwClose(process);
  if (!NT_SUCCESS(status)) return status;
  status = ObReferenceObjectByHandle(held, EVENT_MODIFY_STATE, EventObjectType(), KernelMode, (PVOID*)event, NULL);
  ZwClose(held);
  return status;
}

static void DropEvent(PKEVENT event) {
  if (event) ObDereferenceObject(event);
}

/* A reference of its own for the signal, taken with the lock held: a registration or a removal
   may drop the port's at any time after the lock is released. */
static PKEVENT ReferenceEvent(PKEVENT event) {
  if (event) ObReferenceObject(event);
  return event;
}

/* Signals and drops a reference taken with ReferenceEvent. */
static void Signal(PKEVENT event) {
  if (!event) return;
  KeSetEvent(event, IO_NO_INCREMENT, FALSE);
  ObDereferenceObject(event);
}

/* ---- the private controls ---- */

static VCOM_PORT* AddressedPort(PIRP irp, ULONG minimumInput) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG index;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < minimumInput || minimumInput < 4) return NULL;
  index = Word(irp->AssociatedIrp.SystemBuffer, 0);
  return index < VCOM_MAX_PORTS ? g_ports[index] : NULL;
}

/* `requester` is the port whose handle sent the read: its read-extend time-out applies. */
static NTSTATUS VcomRead(VCOM_PORT* requester, PIRP irp) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  KIRQL irql;
  VCOM_PORT* port;
  ULONG count, timeout;
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < VCOM_DATA_HEADER)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, VCOM_DATA_HEADER);
  if (!port) {
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
  }
  /* With a read-extend time-out set, a read waits for data up to that time instead of
     answering empty at once. */
  timeout = requester->readExtendTimeout;
  if (!port->toServer.count && timeout && IsListEmpty(&port->reads)) {
    BOOLEAN waits;
    port->readDeadline = timeout == VCOM_WAIT_FOREVER ? 0 : Now() + (LONGLONG)timeout * 10000;
    waits = Wait(&port->reads, irp);
    KeReleaseSpinLock(&g_lock, irql);
    if (!waits) Complete(irp, STATUS_CANCELLED, 0);
    else if (timeout != VCOM_WAIT_FOREVER) KeSetEvent(&g_clockWake, IO_NO_INCREMENT, FALSE);
    return STATUS_PENDING;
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
  if (!port || stack->Parameters.DeviceIoControl.InputBufferLength - VCOM_DATA_HEADER < WriteLength(irp)) {
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, port ? STATUS_INVALID_PARAMETER : STATUS_NO_SUCH_DEVICE, 0);
  }
  /* A write waits behind the writes that wait already, and until the COM side has read enough
     for it: the bytes reach the COM side in the order they were sent. */
  if (!IsListEmpty(&port->writes) || !WriteFits(port, irp)) {
    BOOLEAN waits = Wait(&port->writes, irp);
    KeReleaseSpinLock(&g_lock, irql);
    if (!waits) Complete(irp, STATUS_CANCELLED, 0);
    return STATUS_PENDING;
  }
  count = StoreWrite(port, irp);
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, count);
}

static NTSTATUS VcomEvent(PIRP irp, ULONG code) {
  KIRQL irql;
  VCOM_PORT* port;
  PKEVENT taken = NULL, dropped = NULL;
  BOOLEAN data = code == IOCTL_VCOM_REG_EVENT || code == IOCTL_VCOM_UNREG_EVENT;
  BOOLEAN reg = code == IOCTL_VCOM_REG_EVENT || code == IOCTL_VCOM_REG_SET_EVENT;
  if (!AddressedPort(irp, VCOM_EVENT_REQUEST)) return Complete(irp, STATUS_NO_SUCH_DEVICE, 0);
  if (reg) {
    NTSTATUS status = TakeEvent((HANDLE)(ULONG_PTR)Word(irp->AssociatedIrp.SystemBuffer, 4), &taken);
    if (!NT_SUCCESS(status)) return Complete(irp, status, 0);
  }
  KeAcquireSpinLock(&g_lock, &irql);
  port = AddressedPort(irp, VCOM_EVENT_REQUEST);
  if (port) {
    PKEVENT* slot = data ? &port->dataEvent : &port->setEvent;
    dropped = *slot;
    *slot = taken;
    taken = NULL;
  }
  KeReleaseSpinLock(&g_lock, irql);
  DropEvent(dropped);
  DropEvent(taken);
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

/* The read-extend time-out belongs to the handle that sets it (the owner of `requester`). */
static NTSTATUS VcomTimeout(VCOM_PORT* requester, PIRP irp, BOOLEAN set) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG* value = (ULONG*)irp->AssociatedIrp.SystemBuffer;
  KIRQL irql;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < 4 ||
      stack->Parameters.DeviceIoControl.OutputBufferLength < 4)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  if (set) requester->readExtendTimeout = *value;
  *value = requester->readExtendTimeout;
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, 4);
}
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
      block[VCOM_SET_PARAM_LINE + 3] = port->owner != NULL; /* handles open on the port */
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

static NTSTATUS CopyIn(PIRP irp, void* data, ULONG size, VCOM_PORT* port) {
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  KIRQL irql;
  PKEVENT event;
  if (stack->Parameters.DeviceIoControl.InputBufferLength < size) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  RtlCopyMemory(data, irp->AssociatedIrp.SystemBuffer, size);
  event = (data == &port->baud || data == &port->line || data == &port->handflow) ? ReferenceEvent(port->setEvent)
                                                                                   : NULL;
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
      status.AmountInInQueue = port->toCom.count;
      return CopyOut(irp, &status, sizeof(status));
    }
    case IOCTL_SERIAL_GET_MODEMSTATUS: {
      ULONG modem = 0x30; /* CTS and DSR on */
      return CopyOut(irp, &modem, sizeof(modem));
    }
    case IOCTL_SERIAL_WAIT_ON_MASK: return Complete(irp, STATUS_NOT_SUPPORTED, 0);
    default: return Complete(irp, STATUS_SUCCESS, 0); /* DTR, RTS, purge, queue size, ... */
  }
}

/* ---- handles: one at a time on each port ---- */

/* FsContext2 of a handle's file object on these ports: refused for good. */
#define HANDLE_REFUSED ((PVOID)1)

/* True when the request came through the handle that holds the port. Windows fails a refused
   open itself. Wine hands out the handle anyway (it does not wait for the driver's answer), and
   may deliver the close of the port's previous handle only after the next open: a handle opened
   while the port was held takes the port at its first request if the port is free by then, and
   is refused for good otherwise. */
static BOOLEAN FromOwner(VCOM_PORT* port, PIRP irp) {
  PFILE_OBJECT file = IoGetCurrentIrpStackLocation(irp)->FileObject;
  BOOLEAN owner;
  KIRQL irql;
  KeAcquireSpinLock(&g_lock, &irql);
  if (!port->owner && file->FsContext2 != HANDLE_REFUSED) port->owner = file;
  owner = port->owner == file;
  if (!owner) file->FsContext2 = HANDLE_REFUSED;
  KeReleaseSpinLock(&g_lock, irql);
  return owner;
}

static NTSTATUS NTAPI DispatchCreate(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  PFILE_OBJECT file = IoGetCurrentIrpStackLocation(irp)->FileObject;
  KIRQL irql;
  BOOLEAN accepted;
  KeAcquireSpinLock(&g_lock, &irql);
  file->FsContext2 = NULL;
  accepted = port->owner == NULL;
  if (accepted) port->owner = file;
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, accepted ? STATUS_SUCCESS : STATUS_ACCESS_DENIED, 0);
}

/* Cancels the requests a closing handle left waiting, on whichever port they wait. */
static void ReleaseRequestsOf(PFILE_OBJECT file) {
  LIST_ENTRY done;
  KIRQL irql;
  ULONG i;
  InitializeListHead(&done);
  KeAcquireSpinLock(&g_lock, &irql);
  for (i = 1; i < VCOM_MAX_PORTS; ++i) {
    if (!g_ports[i]) continue;
    Release(&g_ports[i]->reads, file, STATUS_CANCELLED, &done);
    Release(&g_ports[i]->writes, file, STATUS_CANCELLED, &done);
  }
  KeReleaseSpinLock(&g_lock, irql);
  CompleteFinished(&done);
}

static NTSTATUS NTAPI DispatchCleanup(PDEVICE_OBJECT device, PIRP irp) {
  ReleaseRequestsOf(IoGetCurrentIrpStackLocation(irp)->FileObject);
  return Complete(irp, STATUS_SUCCESS, 0);
}

/* The owner's close frees the port for the next program, with no read-extend time-out. Wine
   sends no clean-up request, and closes while requests still wait: they are released here. */
static NTSTATUS NTAPI DispatchClose(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  KIRQL irql;
  PFILE_OBJECT file = IoGetCurrentIrpStackLocation(irp)->FileObject;
  ReleaseRequestsOf(file);
  KeAcquireSpinLock(&g_lock, &irql);
  if (port->owner == file) {
    port->owner = NULL;
    port->readExtendTimeout = 0;
  }
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchControl(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* requester = (VCOM_PORT*)device->DeviceExtension;
  ULONG code = IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.IoControlCode;
  if (!FromOwner(requester, irp)) return Complete(irp, STATUS_ACCESS_DENIED, 0);
  switch (code) {
    case IOCTL_VCOM_READ: return VcomRead(requester, irp);
    case IOCTL_VCOM_WRITE: return VcomWrite(irp);
    case IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT: return VcomTimeout(requester, irp, TRUE);
    case IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT: return VcomTimeout(requester, irp, FALSE);
    case IOCTL_VCOM_REG_EVENT:
    case IOCTL_VCOM_UNREG_EVENT:
    case IOCTL_VCOM_REG_SET_EVENT:
    case IOCTL_VCOM_UNREG_SET_EVENT: return VcomEvent(irp, code);
    case IOCTL_VCOM_GET_WRITTEN_COUNT: return VcomWrittenCount(irp);
    case IOCTL_VCOM_GET_PARAM: return VcomParam(irp, VCOM_GET_PARAM_SIZE);
    case IOCTL_VCOM_GET_SET_PARAM: return VcomParam(irp, VCOM_SET_PARAM_SIZE);
    default: return SerialControl(requester, irp, code);
  }
}

/* The COM side reads what the serving program wrote, without waiting. */
static NTSTATUS NTAPI DispatchRead(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Read.Length;
  LIST_ENTRY done;
  KIRQL irql;
  ULONG count;
  if (!FromOwner(port, irp)) return Complete(irp, STATUS_ACCESS_DENIED, 0);
  InitializeListHead(&done);
  KeAcquireSpinLock(&g_lock, &irql);
  count = RingTake(&port->toCom, (UCHAR*)irp->AssociatedIrp.SystemBuffer, length);
  Serve(port, &done);
  KeReleaseSpinLock(&g_lock, irql);
  CompleteFinished(&done);
  return Complete(irp, STATUS_SUCCESS, count);
}

static NTSTATUS NTAPI DispatchWrite(PDEVICE_OBJECT device, PIRP irp) {
  VCOM_PORT* port = (VCOM_PORT*)device->DeviceExtension;
  ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Write.Length;
  LIST_ENTRY done;
  KIRQL irql;
  ULONG count;
  PKEVENT event;
  if (!FromOwner(port, irp)) return Complete(irp, STATUS_ACCESS_DENIED, 0);
  InitializeListHead(&done);
  KeAcquireSpinLock(&g_lock, &irql);
  count = RingPut(&port->toServer, (const UCHAR*)irp->AssociatedIrp.SystemBuffer, length);
  event = count ? ReferenceEvent(port->dataEvent) : NULL;
  Serve(port, &done);
  KeReleaseSpinLock(&g_lock, irql);
  CompleteFinished(&done);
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

/* True when the DOS name the port made at its start still leads to its own device: a rename
   may have moved the port away, and another port may carry that name now. */
static BOOLEAN LinkLeadsToPort(VCOM_PORT* port) {
  OBJECT_ATTRIBUTES attributes;
  UNICODE_STRING link, target, own;
  WCHAR buffer[64];
  HANDLE handle;
  NTSTATUS status;
  RtlInitUnicodeString(&link, port->linkName);
  InitializeObjectAttributes(&attributes, &link, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
  if (!NT_SUCCESS(ZwOpenSymbolicLinkObject(&handle, SYMBOLIC_LINK_QUERY, &attributes))) return FALSE;
  target.Buffer = buffer;
  target.Length = 0;
  target.MaximumLength = sizeof(buffer);
  status = ZwQuerySymbolicLinkObject(handle, &target, NULL);
  ZwClose(handle);
  RtlInitUnicodeString(&own, port->deviceName);
  return NT_SUCCESS(status) && RtlEqualUnicodeString(&target, &own, TRUE);
}

static void StopPort(VCOM_PORT* port) {
  UNICODE_STRING link;
  if (port->linked) {
    RtlInitUnicodeString(&link, port->linkName);
    if (LinkLeadsToPort(port)) IoDeleteSymbolicLink(&link);
    port->linked = FALSE;
  }
  RtlDeleteRegistryValue(RTL_REGISTRY_DEVICEMAP, L"SERIALCOMM", port->mapValueName);
}

/* Takes the port out of service: its waiting requests fail, its events are dropped. */
static void RetirePort(VCOM_PORT* port) {
  LIST_ENTRY done;
  PKEVENT dataEvent, setEvent;
  KIRQL irql;
  InitializeListHead(&done);
  KeAcquireSpinLock(&g_lock, &irql);
  g_ports[port->index] = NULL;
  Release(&port->reads, NULL, STATUS_DELETE_PENDING, &done);
  Release(&port->writes, NULL, STATUS_DELETE_PENDING, &done);
  dataEvent = port->dataEvent;
  setEvent = port->setEvent;
  port->dataEvent = port->setEvent = NULL;
  KeReleaseSpinLock(&g_lock, irql);
  CompleteFinished(&done);
  DropEvent(dataEvent);
  DropEvent(setEvent);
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
  ULONG index;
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
      StopPort(port);
      irp->IoStatus.Status = STATUS_SUCCESS;
      status = ForwardPnp(port, irp);
      RetirePort(port);
      index = port->index;
      IoDetachDevice(port->lower);
      IoDeleteDevice(device);
      /* Only now may a new port take the index: the device name is free again. */
      KeAcquireSpinLock(&g_lock, &irql);
      g_indexTaken[index] = FALSE;
      KeReleaseSpinLock(&g_lock, irql);
      return status;
    case IRP_MN_QUERY_REMOVE_DEVICE:
    case IRP_MN_CANCEL_REMOVE_DEVICE:
    case IRP_MN_QUERY_STOP_DEVICE:
    case IRP_MN_CANCEL_STOP_DEVICE:
    case IRP_MN_STOP_DEVICE:
      irp->IoStatus.Status = STATUS_SUCCESS;
      return ForwardPnp(port, irp);
    default:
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

/* Takes the lowest free index (1 to 255); 0 when none is left. */
static ULONG TakeIndex(void) {
  KIRQL irql;
  ULONG index;
  KeAcquireSpinLock(&g_lock, &irql);
  for (index = 1; index < VCOM_MAX_PORTS && g_indexTaken[index]; ++index) {}
  if (index < VCOM_MAX_PORTS) g_indexTaken[index] = TRUE;
  else index = 0;
  KeReleaseSpinLock(&g_lock, irql);
  return index;
}

static NTSTATUS NTAPI AddDevice(PDRIVER_OBJECT driver, PDEVICE_OBJECT pdo) {
  WCHAR name[32];
  UNICODE_STRING deviceName;
  PDEVICE_OBJECT device;
  VCOM_PORT* port;
  KIRQL irql;
  ULONG index = TakeIndex();
  NTSTATUS status;

  if (!index) return STATUS_INSUFFICIENT_RESOURCES;
  CopyWide(name, L"\\Device\\vcomDevice");
  AppendNumber(name, index);
  RtlInitUnicodeString(&deviceName, name);
  /* Exclusive, as serial ports are: one handle at a time. */
  status = IoCreateDevice(driver, sizeof(VCOM_PORT), &deviceName, FILE_DEVICE_SERIAL_PORT, 0, TRUE, &device);
  if (!NT_SUCCESS(status)) {
    KeAcquireSpinLock(&g_lock, &irql);
    g_indexTaken[index] = FALSE;
    KeReleaseSpinLock(&g_lock, irql);
    return status;
  }
  port = (VCOM_PORT*)device->DeviceExtension;
  RtlZeroMemory(port, sizeof(*port));
  port->self = device;
  port->pdo = pdo;
  port->index = index;
  CopyWide(port->deviceName, name);
  CopyWide(port->mapValueName, name);
  InitializeListHead(&port->reads);
  InitializeListHead(&port->writes);
  port->baud.BaudRate = 9600;
  port->line.WordLength = 8;
  port->line.Parity = 0;   /* none */
  port->line.StopBits = 0; /* one */
  port->lower = IoAttachDeviceToDeviceStack(device, pdo);
  device->Flags |= DO_BUFFERED_IO;
  device->Flags &= ~DO_DEVICE_INITIALIZING;
  /* The port serves requests only once it is ready. */
  KeAcquireSpinLock(&g_lock, &irql);
  g_ports[index] = port;
  KeReleaseSpinLock(&g_lock, irql);
  return STATUS_SUCCESS;
}

static VOID NTAPI DriverUnload(PDRIVER_OBJECT driver) {
  g_unloading = TRUE;
  KeSetEvent(&g_clockWake, IO_NO_INCREMENT, FALSE);
  ZwWaitForSingleObject(g_clockThread, FALSE, NULL);
  ZwClose(g_clockThread);
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
  NTSTATUS status;
  KeInitializeSpinLock(&g_lock);
  KeInitializeEvent(&g_clockWake, SynchronizationEvent, FALSE);
  status = PsCreateSystemThread(&g_clockThread, THREAD_ALL_ACCESS, NULL, NULL, NULL, ReadClock, NULL);
  if (!NT_SUCCESS(status)) return status;
  driver->DriverExtension->AddDevice = AddDevice;
  driver->DriverUnload = DriverUnload;
  driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreate;
  driver->MajorFunction[IRP_MJ_CLEANUP] = DispatchCleanup;
  driver->MajorFunction[IRP_MJ_CLOSE] = DispatchClose;
  driver->MajorFunction[IRP_MJ_READ] = DispatchRead;
  driver->MajorFunction[IRP_MJ_WRITE] = DispatchWrite;
  driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
  driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
  driver->MajorFunction[IRP_MJ_POWER] = DispatchPower;
  return STATUS_SUCCESS;
}
