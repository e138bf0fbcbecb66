#!/usr/bin/env python3
"""Gives a headless wlroots compositor a pointer device.

A headless compositor has no input devices, so its seat offers clients no
pointer and the compositor's own cursor commands reach nobody. This client
creates a virtual pointer (wlr-virtual-pointer-unstable-v1), prints "ready"
once the compositor has it, and keeps it until the compositor goes or the
process is ended. The pointer is then moved and clicked with the
compositor's cursor commands. It speaks the few requests it needs of the
Wayland wire format itself: Debian 12 ships no client of this protocol
(wlrctl comes with Debian 13).
"""
import os
import socket
import struct
import sys

MANAGER = "zwlr_virtual_pointer_manager_v1"


def message(obj, opcode, payload=b""):
    return struct.pack("=II", obj, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def read_string(payload, at):
    (length,) = struct.unpack_from("=I", payload, at)
    text = payload[at + 4:at + 4 + length - 1].decode()
    return text, at + 4 + (length + 3) // 4 * 4


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 2

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, data):
        self.sock.sendall(data)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("=II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield obj, word & 0xFFFF, payload
            data = self.sock.recv(4096)
            if not data:
                return
            self.buffer += data

    def roundtrip(self, on_event=lambda obj, opcode, payload: None):
        callback = self.new_id()
        self.send(message(1, 0, struct.pack("=I", callback)))  # wl_display.sync
        for obj, opcode, payload in self.events():
            if obj == 1 and opcode == 0:  # wl_display.error
                _, code = struct.unpack_from("=II", payload)
                text, _ = read_string(payload, 8)
                sys.exit(f"virtual_pointer: compositor error {code}: {text}")
            if obj == callback and opcode == 0:
                return
            on_event(obj, opcode, payload)
        sys.exit("virtual_pointer: the compositor closed the connection")


def main():
    display = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    path = display if display.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], display)
    wl = Connection(path)
    registry = wl.new_id()
    wl.send(message(1, 1, struct.pack("=I", registry)))  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, opcode, payload):
        if obj == registry and opcode == 0:
            (name,) = struct.unpack_from("=I", payload)
            interface, at = read_string(payload, 4)
            globals_[interface] = name

    wl.roundtrip(on_global)
    if MANAGER not in globals_:
        sys.exit(f"virtual_pointer: the compositor offers no {MANAGER}")
    manager = wl.new_id()
    wl.send(message(registry, 0, struct.pack("=I", globals_[MANAGER]) + string(MANAGER)
                    + struct.pack("=II", 1, manager)))  # wl_registry.bind, version 1
    pointer = wl.new_id()
    # create_virtual_pointer on the default seat
    wl.send(message(manager, 0, struct.pack("=II", 0, pointer)))
    wl.roundtrip()
    print("ready", flush=True)
    for obj, opcode, payload in wl.events():
        if obj == 1 and opcode == 0:
            sys.exit("virtual_pointer: compositor error")


if __name__ == "__main__":
    main()
