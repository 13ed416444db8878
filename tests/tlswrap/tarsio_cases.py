#!/usr/bin/env python3
"""Tarsio.dll against real peers on 127.0.0.1.

Run by ctest natively, one group of cases at a time:
    tarsio_cases.py GROUP --probe tarsio_probe.exe --library Tarsio.dll --wine-run wine-run.sh --work DIR

The Windows side is tarsio_probe.exe (steps given as arguments, one output line per step) run under
Wine; the other side is a second probe or the native `openssl s_server` / `s_client`. Certificates
and keys are made here with the `openssl` command. Each case runs in a directory of its own,
because the library reads its PEM files from the directory of the program that loaded it.
"""
import argparse
import base64
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time
import unittest

SERVER_NAME = "TarsioSrv"
CLIENT_NAME = "TarsioCli"
PASSPHRASE = "Tarsio-test-phrase"  # 18 characters, like the phrase of the delivered key files
PASSPHRASE_VARIABLE = "TARSIO_KEY_PASSPHRASE"
STEP_TIMEOUT = 30  # seconds for one program or one awaited line, from the program's start
START_TIMEOUT = 150  # seconds the Wine wrapper may take to start the program (locks, sessions)

ARGS = None  # the command line, parsed in main()


def openssl(*args, env=None):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                   env=env, timeout=STEP_TIMEOUT)


def der_header(data, pos):
    """(header size, content size) of the DER element at pos."""
    first = data[pos + 1]
    if first < 0x80:
        return 2, first
    count = first & 0x7F
    return 2 + count, int.from_bytes(data[pos + 2:pos + 2 + count], "big")


def der_length(size):
    if size < 0x80:
        return bytes([size])
    raw = size.to_bytes((size.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(raw)]) + raw


class Authority:
    """A test CA made with the openssl command, which issues end certificates."""

    def __init__(self, folder, name):
        self.folder = folder
        self.cert = os.path.join(folder, name + ".pem")
        self.key = os.path.join(folder, name + ".key")
        self.serial = 1
        openssl("req", "-x509", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-keyout", self.key, "-out", self.cert, "-days", "3", "-subj", "/CN=" + name)

    def issue(self, common_name, stem):
        """Issues a certificate for common_name; returns (certificate path, plain key path)."""
        key = os.path.join(self.folder, stem + ".key")
        request = os.path.join(self.folder, stem + ".csr")
        cert = os.path.join(self.folder, stem + ".pem")
        openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key, "-out", request, "-subj", "/CN=" + common_name)
        self.serial += 1
        openssl("x509", "-req", "-in", request, "-CA", self.cert, "-CAkey", self.key,
                "-set_serial", str(self.serial), "-days", "3", "-out", cert)
        return cert, key

    def issue_with_nul(self, before, after, stem):
        """A certificate whose common name is before + NUL + after, signed by this CA."""
        marker = before + "~" + after
        cert, key = self.issue(marker, stem)
        der = self._der(cert)
        outer_header, _ = der_header(der, 0)
        tbs_header, tbs_size = der_header(der, outer_header)
        tbs = der[outer_header:outer_header + tbs_header + tbs_size]
        algorithm_at = outer_header + tbs_header + tbs_size
        algorithm_header, algorithm_size = der_header(der, algorithm_at)
        algorithm = der[algorithm_at:algorithm_at + algorithm_header + algorithm_size]
        assert tbs.count(marker.encode()) == 1
        tbs = tbs.replace(marker.encode(), (before + "\0" + after).encode())
        tbs_path = os.path.join(self.folder, stem + ".tbs")
        signature_path = os.path.join(self.folder, stem + ".sig")
        with open(tbs_path, "wb") as out:
            out.write(tbs)
        openssl("dgst", "-sha256", "-sign", self.key, "-out", signature_path, tbs_path)
        with open(signature_path, "rb") as signed:
            signature = b"\0" + signed.read()
        content = tbs + algorithm + b"\x03" + der_length(len(signature)) + signature
        encoded = base64.encodebytes(b"\x30" + der_length(len(content)) + content).decode()
        with open(cert, "w") as out:
            out.write("-----BEGIN CERTIFICATE-----\n" + encoded
                      + "-----END CERTIFICATE-----\n")
        openssl("verify", "-CAfile", self.cert, cert)  # the signature is sound: only the name is odd
        return cert, key

    @staticmethod
    def _der(cert):
        with open(cert) as pem:
            body = "".join(line for line in pem if not line.startswith("-----"))
        return base64.b64decode(body)


def encrypt_key(plain_key, phrase):
    encrypted = plain_key.replace(".key", "-enc.key")
    env = dict(os.environ, TEST_PHRASE=phrase)
    openssl("pkey", "-in", plain_key, "-aes256", "-passout", "env:TEST_PHRASE", "-out", encrypted, env=env)
    return encrypted


class Material:
    """Every certificate and key the cases use, made once per run."""

    def __init__(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.ca = Authority(folder, "Test CA One")
        self.other_ca = Authority(folder, "Test CA Two")
        self.server = self.ca.issue(SERVER_NAME, "server")
        self.client = self.ca.issue(CLIENT_NAME, "client")
        self.server_key_encrypted = encrypt_key(self.server[1], PASSPHRASE)
        self.client_key_encrypted = encrypt_key(self.client[1], PASSPHRASE)
        self.rsa_key = os.path.join(folder, "rsa.key")
        openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", self.rsa_key)
        self.folder = folder
        self._named = {}

    def named(self, common_name):
        """A first-CA certificate with any common name (made on first use)."""
        if common_name not in self._named:
            stem = "name%d" % len(self._named)
            if "\0" in common_name:
                before, after = common_name.split("\0")
                self._named[common_name] = self.ca.issue_with_nul(before, after, stem)
            else:
                self._named[common_name] = self.ca.issue(common_name, stem)
        return self._named[common_name]

    def from_other_ca(self, common_name):
        key = "other:" + common_name
        if key not in self._named:
            self._named[key] = self.other_ca.issue(common_name, "other%d" % len(self._named))
        return self._named[key]


class CaseFolder:
    """A directory with the probe, the library and the PEM files of one case."""

    counter = 0

    def __init__(self, material, server=None, client=None, ca=True):
        CaseFolder.counter += 1
        self.path = os.path.join(ARGS.work, "case%02d" % CaseFolder.counter)
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        shutil.copy(ARGS.probe, self.path)
        shutil.copy(ARGS.library, self.path)
        if ca:
            shutil.copy(material.ca.cert, os.path.join(self.path, "cacert.pem"))
        for prefix, files in (("S", server), ("C", client)):
            if files:
                shutil.copy(files[0], os.path.join(self.path, prefix + "PrivateKey.pem"))
                shutil.copy(files[1], os.path.join(self.path, prefix + "PrivateKey.key"))


def debug_texts(stderr_text):
    """The texts the program wrote to the debugger output, as Wine's debugstr channel shows them."""
    texts = re.findall(r'OutputDebugStringA "(.*)"', stderr_text)
    return [t.replace("\\n", "\n") for t in texts]


class Program:
    """A running process whose output lines are collected as they come."""

    def __init__(self, command, cwd, env, reports_start=False):
        """reports_start: the command is the Wine wrapper, which reports when the program itself
        starts (after waiting for locks or a session) on the descriptor ZENTA_WINE_START_FD."""
        self.err_path = os.path.join(cwd, "stderr-%d.txt" % id(self))
        self._err = open(self.err_path, "w")
        self._started = threading.Event()
        pass_fds = ()
        if reports_start:
            read_end, write_end = os.pipe()
            env = dict(env, ZENTA_WINE_START_FD=str(write_end))
            pass_fds = (write_end,)
        self.process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self._err, text=True,
                                        pass_fds=pass_fds)
        if reports_start:
            os.close(write_end)
            threading.Thread(target=self._await_start, args=(read_end,), daemon=True).start()
        else:
            self._started.set()
        self.lines = []
        self._queue = queue.Queue()
        self._reader = threading.Thread(target=self._collect, daemon=True)
        self._reader.start()

    def _collect(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def _await_start(self, read_end):
        with os.fdopen(read_end) as signal:
            signal.readline()  # the start line, or the end when the wrapper gave up before it
        self._started.set()

    def _deadline(self):
        """The end of a step: STEP_TIMEOUT from now, counted from the program's start if it is
        still waiting to start."""
        self._started.wait(timeout=START_TIMEOUT)
        return time.monotonic() + STEP_TIMEOUT

    def wait_line(self, pattern):
        """The first match of the pattern in a line that comes within the time-out, or None."""
        deadline = self._deadline()
        while time.monotonic() < deadline:
            try:
                line = self._queue.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                break
            found = re.search(pattern, line)
            if found:
                return found
        return None

    def send(self, text):
        self.process.stdin.write(text)
        self.process.stdin.flush()

    def finish(self):
        """Waits for the end (killing it after the time-out); returns (stdout lines, stderr text)."""
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(timeout=max(0.1, self._deadline() - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._reader.join(timeout=5)
        self._err.close()
        with open(self.err_path, errors="replace") as err:
            return self.lines, err.read()


def probe(folder, *steps, phrase=None, env=None):
    """The probe with these steps; env: more environment variables for it."""
    environment = {k: v for k, v in os.environ.items() if k != PASSPHRASE_VARIABLE}
    environment["WINEDEBUG"] = "-all,warn+debugstr"
    if phrase is not None:
        environment[PASSPHRASE_VARIABLE] = phrase
    environment.update(env or {})
    return Program(["bash", ARGS.wine_run, "tarsio_probe.exe", *steps], folder.path, environment,
                   reports_start=True)


def run_probe(folder, *steps, phrase=None, env=None):
    """Runs the probe to its end; returns (output lines, debugger texts)."""
    lines, err = probe(folder, *steps, phrase=phrase, env=env).finish()
    return lines, debug_texts(err)


def windows_path(path):
    """The path as a Wine program names it (drive Z: is the root of the host's files)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def probe_server(folder, *steps, phrase=None, mode=1):
    """A probe that listens and accepts one connection; returns it with its port."""
    server = probe(folder, "init=%d" % mode, "listen", "tcp-accept", *steps, phrase=phrase)
    found = server.wait_line(r"^port (\d+)$")
    assert found, "the probe server did not listen: %s" % server.finish()[0]
    return server, int(found.group(1))


def s_server(material, cert, key, *options):
    """The native openssl s_server on a free loopback port; returns it with its port."""
    command = ["stdbuf", "-oL", "openssl", "s_server", "-accept", "127.0.0.1:0", "-naccept", "1",
               "-cert", cert, "-key", key, "-CAfile", material.ca.cert, *options]
    server = Program(command, ARGS.work, dict(os.environ))
    found = server.wait_line(r"^ACCEPT 127\.0\.0\.1:(\d+)$")
    assert found, "s_server did not start: %s" % (server.finish(),)
    return server, int(found.group(1))


def s_client(material, port, files, text, *options):
    """The native openssl s_client: sends text, prints what comes until the server closes."""
    command = ["openssl", "s_client", "-connect", "127.0.0.1:%d" % port, "-CAfile", material.ca.cert,
               "-verify_return_error", "-ign_eof", *options]
    if files:
        command += ["-cert", files[0], "-key", files[1]]
    client = Program(command, ARGS.work, dict(os.environ))
    client.send(text)
    return client


class TarsioCase(unittest.TestCase):
    material = None

    @classmethod
    def setUpClass(cls):
        if TarsioCase.material is None:
            TarsioCase.material = Material(os.path.join(ARGS.work, "pki"))

    def folder(self, **files):
        return CaseFolder(self.material, **files)

    def both_sides(self):
        return self.folder(server=self.material.server, client=self.material.client)

    def assertNoHandshakeTried(self, debug):
        started = [t for t in debug if t.startswith("try to call")]
        self.assertEqual(started, [], "a call that should fail its checks began a handshake")


class InitCases(TarsioCase):
    def test_calls_before_init_fail_without_touching_the_handle(self):
        lines, debug = run_probe(self.both_sides(), "stale-calls=4660", "raw-connect=5",
                                 "raw-accept=5")
        self.assertEqual(lines, ["stale read -1 write -1 pending -1 shutdown -1",
                                 "raw-connect 0", "raw-accept 0"])
        self.assertNoHandshakeTried(debug)

    def test_second_init_fails_and_side_and_socket_checks_hold(self):
        lines, debug = run_probe(self.both_sides(), "init=0", "init=1", "init=0", "raw-connect=-1",
                                 "raw-connect=0", "raw-accept=5", "stale-calls=0",
                                 "uninit", "init=2", "raw-accept=-1", "raw-accept=0", "raw-connect=5",
                                 "uninit")
        self.assertEqual(lines, ["init 1", "init -1", "init -1", "raw-connect 0", "raw-connect 0",
                                 "raw-accept 0", "stale read -1 write -1 pending -1 shutdown -1",
                                 "uninit", "init 1", "raw-accept 0", "raw-accept 0", "raw-connect 0",
                                 "uninit"])
        self.assertNoHandshakeTried(debug)  # socket 0 or -1, or the wrong side: no handshake begins

    def test_pass_phrase_setting(self):
        m = self.material
        table = [  # side, key file, pass phrase setting (None: not set), expected init result
            (1, m.server[1], None, 1),
            (0, m.client[1], PASSPHRASE, 1),          # a set phrase does not hurt a plain key
            (1, m.server_key_encrypted, PASSPHRASE, 1),
            (0, m.client_key_encrypted, PASSPHRASE, 1),
            (1, m.server_key_encrypted, None, -1),
            (0, m.client_key_encrypted, "", -1),
            (1, m.server_key_encrypted, "Tarsio-test-phrasE", -1),
            (0, m.client_key_encrypted, PASSPHRASE[:17], -1),
        ]
        for side, key, phrase, expected in table:
            with self.subTest(side=side, key=os.path.basename(key), phrase=phrase):
                own = (m.server[0], key) if side else (m.client[0], key)
                folder = self.folder(server=own) if side else self.folder(client=own)
                lines, _ = run_probe(folder, "init=%d" % side, phrase=phrase)
                self.assertEqual(lines, ["init %d" % expected])

    def test_key_that_does_not_match_the_certificate(self):
        m = self.material
        notice = "Private key does not match the certification public key"
        table = [  # side, certificate, key, expected output
            # a key of the certificate's type is refused while it is loaded, without the notice
            (1, m.server[0], m.client[1], ["init -1"]),
            (0, m.client[0], m.server[1], ["init -1"]),
            # a key of another type loads, and the match check refuses it with the notice
            (1, m.server[0], m.rsa_key, [notice, "init -1"]),
            (0, m.client[0], m.rsa_key, [notice, "init -1"]),
        ]
        for side, cert, key, expected in table:
            with self.subTest(side=side, key=os.path.basename(key)):
                folder = self.folder(server=(cert, key)) if side else self.folder(client=(cert, key))
                lines, debug = run_probe(folder, "init=%d" % side)
                self.assertEqual(lines, expected)
                self.assertEqual(debug, [])

    def test_missing_files(self):
        m = self.material
        table = [  # what the folder holds, init argument, expected result
            (dict(server=m.server, ca=False), 1, -1),  # no CA names to offer
            (dict(server=m.server, ca=False), 2, 1),   # no list wanted; verification fails later
            (dict(client=m.client, ca=False), 0, 1),
            (dict(client=m.client), 1, -1),
            (dict(server=m.server), 0, -1),
        ]
        for files, side, expected in table:
            with self.subTest(files=sorted(files), side=side):
                lines, _ = run_probe(self.folder(**files), "init=%d" % side)
                self.assertEqual(lines, ["init %d" % expected])

    def test_failed_init_leaves_the_library_uninitialised(self):
        folder = self.folder(client=self.material.client)  # no server files
        lines, _ = run_probe(folder, "init=1", "stale-calls=4660", "init=0")
        self.assertEqual(lines, ["init -1", "stale read -1 write -1 pending -1 shutdown -1", "init 1"])


class SessionCases(TarsioCase):
    def test_mutual_verification_data_both_ways_pending_and_shutdown(self):
        m = self.material
        folder = self.folder(server=(m.server[0], m.server_key_encrypted), client=m.client)
        server, port = probe_server(folder, "accept", "read=100", "write=pong from server",
                                    "read=100", "shutdown", phrase=PASSPHRASE)
        client_lines, client_debug = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect",
                                               "write=hello server", "read=4", "pending", "read=100",
                                               "write=bye", "shutdown", "sleep=1000")
        server_lines, server_debug = server.finish()
        self.assertEqual(client_lines, ["init 1", "tcp-connected", "connect ok", "write 12",
                                        "read 4 pong", "pending 12", "read 12  from server",
                                        "write 3", "shutdown 0"])
        self.assertEqual(server_lines[3:], ["accept ok", "read 12 hello server", "write 16",
                                            "read 3 bye", "shutdown 0"])
        self.assertEqual(client_debug[:2], ["try to call sslconnect...\n", "sslconnect return ok..\n"])
        self.assertIn("SSL_get_error = 0, ERR_get_error = 00000000\n", client_debug)
        self.assertEqual(debug_texts(server_debug)[:2],
                         ["try to call sslaccept...\n", "sslaccept return ok ...\n"])

    def test_after_uninit_the_other_side_initialises_and_works(self):
        folder = self.both_sides()
        # the first process starts as a client and becomes the server before it listens
        server = probe(folder, "init=0", "init=1", "raw-connect=5", "uninit", "init=1", "listen",
                       "tcp-accept", "accept", "read=100", "shutdown")
        port = int(server.wait_line(r"^port (\d+)$").group(1))
        client = probe(folder, "init=1", "uninit", "init=0", "tcp-connect=%d" % port, "connect",
                       "write=switched", "shutdown", "sleep=1000")
        client_lines, _ = client.finish()
        server_lines, _ = server.finish()
        self.assertEqual(server_lines, ["init 1", "init -1", "raw-connect 0", "uninit", "init 1",
                                        "port %d" % port, "tcp-accepted", "accept ok",
                                        "read 8 switched", "shutdown 0"])
        self.assertEqual(client_lines, ["init 1", "uninit", "init 1", "tcp-connected", "connect ok",
                                        "write 8", "shutdown 0"])


class HandleCases(TarsioCase):
    STALE = "stale read -1 write -1 pending -1 shutdown -1"

    def test_shutdown_twice_and_a_stale_handle_after_a_new_connection(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "read=100", "read=100", "close", "tcp-accept",
                                    "accept", "read=100", "read=100", "shutdown")
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "write=first",
                             "shutdown", "stale-calls=closed", "close", "tcp-connect=%d" % port,
                             "connect", "stale-calls=closed", "write=second", "shutdown", "sleep=500")
        server_lines, _ = server.finish()
        # the stale calls include a second shutdown of the first handle; their one-byte write must
        # not reach the second connection
        self.assertEqual(lines[2:], ["connect ok", "write 5", "shutdown 0", self.STALE, "closed",
                                     "tcp-connected", "connect ok", self.STALE, "write 6", "shutdown 0"])
        self.assertEqual(server_lines[3:], ["accept ok", "read 5 first", "read 0 ", "closed",
                                            "tcp-accepted", "accept ok", "read 6 second", "read 0 ",
                                            "shutdown 1"])

    def test_made_up_numbers_reach_no_connection(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "read=100", "shutdown")
        made_up = [4660, -1, 2, 1000, 2147483647, -2147483648]
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect",
                             *["stale-calls=%d" % n for n in made_up], "write=alive", "shutdown",
                             "sleep=500")
        server_lines, _ = server.finish()
        self.assertEqual(lines[2:], ["connect ok", *[self.STALE] * len(made_up), "write 5",
                                     "shutdown 0"])
        self.assertEqual(server_lines[3:5], ["accept ok", "read 5 alive"])

    def test_uninit_releases_the_connections_left_open(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "close", "tcp-accept", "accept", "read=100",
                                    "read=100", "shutdown")
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "uninit", "init=0",
                             "stale-calls=current", "close", "tcp-connect=%d" % port, "connect",
                             "write=again", "shutdown", "sleep=500")
        server_lines, _ = server.finish()
        self.assertEqual(lines[2:], ["connect ok", "uninit", "init 1", self.STALE, "closed",
                                     "tcp-connected", "connect ok", "write 5", "shutdown 0"])
        self.assertEqual(server_lines[-3:], ["read 5 again", "read 0 ", "shutdown 1"])

    def test_caller_threads_leave_no_openssl_state_behind(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "read=100", "shutdown")
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "nonblock",
                             "thread-reads=200", "write=done", "sleep=500")
        server.finish()
        found = re.fullmatch(r"thread-reads (-?\d+) bytes a thread", lines[4])
        self.assertTrue(found, lines)
        # a thread's OpenSSL state (its error queue alone) is several hundred bytes
        self.assertLess(int(found.group(1)), 64)


class OpensslPeerCases(TarsioCase):
    def test_client_against_s_server_requiring_a_client_certificate(self):
        m = self.material
        server, port = s_server(m, *m.server, "-Verify", "1", "-verify_return_error", "-rev")
        lines, _ = run_probe(self.folder(client=m.client), "init=0", "tcp-connect=%d" % port, "connect",
                             "write=hello peer\n", "read=100", "shutdown")
        _, server_err = server.finish()
        self.assertEqual(lines[2:], ["connect ok", "write 11", "read 11 reep olleh", "", "shutdown 0"])
        self.assertIn("depth=0 CN = %s\nverify return:1" % CLIENT_NAME, server_err)

    def server_against_s_client(self, mode):
        m = self.material
        server, port = probe_server(self.folder(server=m.server), "accept", "read=100",
                                    "write=pong\n", "shutdown", mode=mode)
        client = s_client(m, port, m.client, "ping\n")
        client_out, _ = client.finish()
        server_lines, _ = server.finish()
        self.assertEqual(server_lines[3:], ["accept ok", "read 5 ping", "", "write 5", "shutdown 0"])
        self.assertIn("pong\n", "\n".join(client_out))  # s_client mixes it into its session dump
        self.assertIn("Verify return code: 0 (ok)", client_out)
        return client_out

    def test_server_mode_1_offers_the_ca_names(self):
        out = self.server_against_s_client(1)
        listed = out.index("Acceptable client certificate CA names")
        self.assertEqual(out[listed + 1], "CN = Test CA One")
        self.assertNotIn("No client certificate CA names sent", out)

    def test_server_mode_2_offers_no_ca_names(self):
        out = self.server_against_s_client(2)
        self.assertIn("No client certificate CA names sent", out)
        self.assertNotIn("Acceptable client certificate CA names", out)

    def test_server_accepts_a_client_that_resumes_its_session(self):
        m = self.material
        table = [  # how the client resumes, s_client options, the protocol it resumes
            ("ticket", [], "TLSv1.3"),
            ("session id", ["-tls1_2", "-no_ticket"], "TLSv1.2"),
        ]
        for how, options, protocol in table:
            with self.subTest(how=how):
                session = os.path.join(ARGS.work, "session-%s.pem" % how.replace(" ", "-"))
                server, port = probe_server(self.folder(server=m.server), "accept", "read=100",
                                            "shutdown", "close", "tcp-accept", "accept", "read=100",
                                            "shutdown")
                first, _ = s_client(m, port, m.client, "one\n", "-sess_out", session,
                                    *options).finish()
                second, _ = s_client(m, port, m.client, "two\n", "-sess_in", session,
                                     *options).finish()
                server_lines, _ = server.finish()
                self.assertIn("New, %s" % protocol, "\n".join(first))
                self.assertIn("Reused, %s" % protocol, "\n".join(second))
                # accepted again: the resumed session still carries the client's certificate,
                # whose verification and name the accept checks as for a new one
                self.assertEqual(server_lines[3:], ["accept ok", "read 4 one", "", "shutdown 0",
                                                    "closed", "tcp-accepted", "accept ok",
                                                    "read 4 two", "", "shutdown 0"])

    def test_client_reads_no_openssl_configuration(self):
        m = self.material
        # a configuration that would allow TLS 1.3 only, against a TLS 1.2 server
        config = os.path.join(ARGS.work, "tls13-only.cnf")
        with open(config, "w") as out:
            out.write("openssl_conf = settings\n[settings]\nssl_conf = ssl\n[ssl]\n"
                      "system_default = protocols\n[protocols]\nMinProtocol = TLSv1.3\n")
        server, port = s_server(m, *m.server, "-tls1_2", "-Verify", "1")
        lines, _ = run_probe(self.folder(client=m.client), "init=0", "tcp-connect=%d" % port,
                             "connect", "shutdown", env={"OPENSSL_CONF": windows_path(config)})
        server.process.kill()
        server.finish()
        self.assertEqual(lines[2:], ["connect ok", "shutdown 0"])


class NameCases(TarsioCase):
    NAMES = [  # certificate common name for the expected name, accepted?
        ("{}", True),
        ("{lower}", True),
        ("{upper}", True),
        ("Other1234", False),
        ("{}X", False),
        ("{}.example.com", False),
        ("{short}", False),
        ("{}\0evil", False),
    ]

    @staticmethod
    def spelled(pattern, name):
        return pattern.format(name, lower=name.lower(), upper=name.upper(), short=name[:-1])

    def test_client_checks_the_server_name(self):
        m = self.material
        for pattern, accepted in self.NAMES:
            name = self.spelled(pattern, SERVER_NAME)
            with self.subTest(name=name):
                server, port = s_server(m, *m.named(name), "-Verify", "1")
                lines, debug = run_probe(self.folder(client=m.client), "init=0",
                                         "tcp-connect=%d" % port, "connect")
                server.process.kill()
                server.finish()
                self.assertEqual(lines[2], "connect ok" if accepted else "connect 0")
                mismatch = "Common name doesn't match host name\n" in debug
                self.assertEqual(mismatch, not accepted)
                self.assertIn("sslconnect return ok..\n", debug)

    def test_server_checks_the_client_name(self):
        m = self.material
        for pattern, accepted in self.NAMES:
            name = self.spelled(pattern, CLIENT_NAME)
            with self.subTest(name=name):
                server, port = probe_server(self.folder(server=m.server), "accept")
                client = s_client(m, port, m.named(name), "")
                server_lines, debug = server.finish()
                client.process.kill()
                client.finish()
                self.assertEqual(server_lines[3], "accept ok" if accepted else "accept 0")
                mismatch = "Common name doesn't match host name\n" in debug_texts(debug)
                self.assertEqual(mismatch, not accepted)


class VerifyCases(TarsioCase):
    def client_against(self, *server_options, cert=None):
        m = self.material
        cert = cert or m.server
        server, port = s_server(m, *cert, *server_options)
        lines, debug = run_probe(self.folder(client=m.client), "init=0", "tcp-connect=%d" % port,
                                 "connect")
        server.process.kill()
        server.finish()
        return lines[2], debug

    def test_client_refuses_a_server_from_another_ca(self):
        result, debug = self.client_against(cert=self.material.from_other_ca(SERVER_NAME))
        self.assertEqual(result, "connect 0")
        self.assertIn("error occured when call sslconnect!!!\n", debug)

    def test_client_refuses_a_server_without_a_certificate(self):
        # only anonymous cipher suites work without a certificate; the client offers none
        result, debug = self.client_against("-nocert", "-tls1_2", "-cipher", "ADH-AES128-SHA:@SECLEVEL=0")
        self.assertEqual(result, "connect 0")
        self.assertIn("error occured when call sslconnect!!!\n", debug)
        self.assertNotIn("sslconnect return ok..\n", debug)

    def server_against(self, client_files):
        m = self.material
        server, port = probe_server(self.folder(server=m.server), "accept")
        client = s_client(m, port, client_files, "")
        lines, debug = server.finish()
        client.process.kill()
        client.finish()
        return lines[3], debug_texts(debug)

    def test_server_refuses_a_client_without_a_certificate(self):
        result, debug = self.server_against(None)
        self.assertEqual(result, "accept 0")
        # the handshake completes without one; the check of the peer's certificate refuses it
        self.assertIn("sslaccept return ok ...\n", debug)

    def test_server_refuses_a_client_from_another_ca(self):
        result, debug = self.server_against(self.material.from_other_ca(CLIENT_NAME))
        self.assertEqual(result, "accept 0")
        self.assertIn("error occured when call sslaccept!!!\n", debug)

    def test_tarsio_client_refuses_a_tarsio_server_it_cannot_verify(self):
        m = self.material
        server_folder = self.folder(server=m.from_other_ca(SERVER_NAME))
        server, port = probe_server(server_folder, "accept")
        lines, _ = run_probe(self.folder(client=m.client), "init=0", "tcp-connect=%d" % port, "connect")
        server_lines, _ = server.finish()
        self.assertEqual(lines[2], "connect 0")
        self.assertEqual(server_lines[3], "accept 0")


class WriteCases(TarsioCase):
    def test_write_sends_chunks_of_4096_bytes(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "read-records=10000", "shutdown")
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "write-bytes=10000",
                             "null-buffer-calls", "read=10")
        server_lines, _ = server.finish()
        self.assertEqual(server_lines[4], "records 4096 4096 1808")
        self.assertEqual(lines[3:], ["write 10000", "null-buffer read -1 write -1", "read 0 "])

    def test_a_length_of_zero_or_below_is_refused(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "sleep=1000", "write=late", "read=100",
                                    "shutdown")
        # a read of 0 bytes does not wait for the record that comes later, and no write is made
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "read=0",
                             "read=-3", "write-bytes=0", "write-bytes=-5", "read=100", "write=after",
                             "shutdown", "sleep=500")
        server_lines, _ = server.finish()
        self.assertEqual(lines[2:], ["connect ok", "read -1 ", "read -1 ", "write -1", "write -1",
                                     "read 4 late", "write 5", "shutdown 0"])
        self.assertEqual(server_lines[3:6], ["accept ok", "write 4", "read 5 after"])

    def test_failure_on_the_second_chunk_reports_the_first(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "accept", "close", "sleep=3000")
        client = probe(folder, "init=0", "tcp-connect=%d" % port, "connect", "sleep=1000",
                       "write-bytes=10000")
        client_lines, _ = client.finish()
        server.finish()
        # the peer has closed its socket: the first chunk still leaves, its reset fails the second
        self.assertEqual(client_lines[2:], ["connect ok", "write 4096"])


class NonBlockingCases(TarsioCase):
    def test_client_handshake_on_a_non_blocking_socket(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "sleep=400", "accept", "read=100", "shutdown")
        lines, debug = run_probe(folder, "init=0", "tcp-connect=%d" % port, "nonblock", "connect",
                                 "write=async hello", "sleep=500", "shutdown")
        server_lines, _ = server.finish()
        self.assertEqual(lines[3:5], ["connect ok", "write 11"])
        self.assertEqual(server_lines[3:5], ["accept ok", "read 11 async hello"])
        retries = debug.count("failed to call sslconnect because of an async socket, retry...\n")
        self.assertGreaterEqual(retries, 3)  # 400 ms of silence at 50 ms a retry

    def test_write_retried_from_another_buffer(self):
        folder = self.both_sides()
        total = 1 << 20
        server, port = probe_server(folder, "accept", "sleep=1500", "read-pattern=%d" % total,
                                    "shutdown")
        # the reader waits, so writes on the small buffers stop part-way; each retry passes the
        # bytes not yet reported from a copy in another place
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "small-buffers", "connect",
                             "nonblock", "write-moving=%d" % total, "sleep=500")
        server_lines, _ = server.finish()
        self.assertEqual(lines[5], "write-moving %d retried" % total)
        self.assertEqual(server_lines[3:5], ["accept ok", "pattern %d" % total])

    def test_server_handshake_on_a_non_blocking_socket(self):
        folder = self.both_sides()
        server, port = probe_server(folder, "nonblock", "accept", "write=async reply", "sleep=500",
                                    "shutdown")
        lines, _ = run_probe(folder, "init=0", "tcp-connect=%d" % port, "sleep=400", "connect",
                             "read=100", "shutdown")
        server_lines, server_debug = server.finish()
        self.assertEqual(server_lines[3:6], ["nonblock", "accept ok", "write 11"])
        self.assertEqual(lines[2:4], ["connect ok", "read 11 async reply"])
        retries = debug_texts(server_debug).count(
            "failed to call sslaccept because of an async socket, retry ...\n")
        self.assertGreaterEqual(retries, 3)


GROUPS = {
    "init": InitCases,
    "session": SessionCases,
    "handles": HandleCases,
    "openssl_peers": OpensslPeerCases,
    "names": NameCases,
    "verify": VerifyCases,
    "writes": WriteCases,
    "nonblocking": NonBlockingCases,
}


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--probe", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--work", required=True)
    ARGS = parser.parse_args()
    shutil.rmtree(ARGS.work, ignore_errors=True)
    os.makedirs(ARGS.work)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[ARGS.group])
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
