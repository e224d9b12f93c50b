#!/usr/bin/perl
# Whether the display that WAYLAND_DISPLAY or DISPLAY names answers, read as the window program
# reads them (ui/startup/DisplayCheck.cpp): WAYLAND_DISPLAY a socket's path or its name in
# XDG_RUNTIME_DIR; DISPLAY [protocol/][host]:number[.screen], no host (or "unix") being the local
# server's socket, abstract or a file, and a host TCP port 6000 + number. Exits with 0 when one
# answers or a form is not known (the program then decides); otherwise prints what was named,
# "DISPLAY=:99" or "WAYLAND_DISPLAY=wayland-1 or DISPLAY=:99", and exits with 1.
# Perl's base modules only, so that it runs before anything is installed or built.
use strict;
use warnings;
use Socket qw(AF_UNIX SOCK_STREAM pack_sockaddr_un);
use IO::Socket::IP;

sub unix_answers {
    my ($path) = @_;
    socket(my $socket, AF_UNIX, SOCK_STREAM, 0) or return 1;
    return connect($socket, pack_sockaddr_un($path)) ? 1 : 0;
}

sub x11_answers {
    my ($display) = @_;
    $display =~ s{^[^/]+/}{} unless $display =~ m{^/};
    return 1 unless $display =~ /^([^\/]*?):(\d+)(?:\.\d+)?$/ && $2 <= 59535;
    my ($host, $number) = ($1, $2);
    return 1 if $host =~ /:$/;
    if ($host eq '' || $host eq 'unix') {
        my $path = "/tmp/.X11-unix/X$number";
        return unix_answers("\0$path") || unix_answers($path);
    }
    return IO::Socket::IP->new(PeerHost => $host, PeerPort => 6000 + $number, Timeout => 5)
        ? 1 : 0;
}

sub wayland_answers {
    my ($display) = @_;
    return unix_answers($display) if $display =~ m{^/};
    my $runtime = $ENV{XDG_RUNTIME_DIR} // '';
    return $runtime ne '' && unix_answers("$runtime/$display");
}

my $x11 = $ENV{DISPLAY} // '';
my $wayland = $ENV{WAYLAND_DISPLAY} // '';
exit 0 if ($wayland ne '' && wayland_answers($wayland)) || ($x11 ne '' && x11_answers($x11));
my @named;
push @named, "WAYLAND_DISPLAY=$wayland" if $wayland ne '';
push @named, "DISPLAY=$x11" if $x11 ne '';
(my $text = join(' or ', @named)) =~ s/[\x00-\x1f\x7f]/?/g;
print "$text\n";
exit 1;
